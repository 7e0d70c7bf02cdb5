#pragma once

class World;

// Placeholder of the world's physics member, filled in when the staged physics step is built: it
// keeps the links and figures the world sets.
class PhysicsSystem {
public:
    // Runs the stages that fit in the budget (milliseconds); a budget of 0 does no stage work.
    void Step(bool setBudget, float budget);

    World* world = nullptr;
    float budgetMs = 0.0f;
    unsigned char enforceBudget = 0;
    float frameTime = 0.0f;  // the raw frame time of the update
};
