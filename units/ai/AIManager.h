#pragma once

#include "core/Vec3.h"

#include <memory>
#include <vector>

class Soldier;
class World;

// A place the bots of a team are sent to.
struct AIGoal {
    Vec3 position;
    int kind;
    int wanted;  // the fewest bots to hold it
    float radius;
    bool enabled;
    const void* object;
    Vec3 direction;
};

// One side's bots. Goals are held by pointer so that a goal handed out stays where it is while
// others are added or removed.
struct TeamBrain {
    std::vector<std::unique_ptr<AIGoal>> goals;
};

// Placeholder of the world's bot manager, filled in when the bots are built: it keeps the team
// brains with their goals and takes soldiers out of their team rows; no bot thinks yet.
class AIManager {
public:
    // One team brain per team row of the world.
    void Init(World* owner);
    void Update(float dt);
    void AssignBot(Soldier* soldier);
    // Takes the soldier out of the world's team row of its team index; the row's last entry takes
    // its place.
    void UnlistSoldier(Soldier* soldier);
    // Appends a goal to the team's brain (made on demand) and returns it; null for a negative team.
    AIGoal* AddGoal(int team, int kind, int wanted, float radius, Vec3 position, bool enabled, const void* object,
                    Vec3 direction);

    World* world = nullptr;
    std::vector<TeamBrain> brains;
};
