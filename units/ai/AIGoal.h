#pragma once

#include "core/Vec3.h"

#include <cstdint>
#include <vector>

class Squad;

// Goal kinds; a squad sent to a goal takes its kind as its order.
enum AIGoalKind : std::uint8_t {
    HoldAreaGoal = 2,
    WanderGoal = 3,
    LookAtShotGoal = 7,
    TakeFlagGoal = 8,
};

// A place the bots of a side are sent to.
struct AIGoal {
    Vec3 position;
    int kind;
    int wanted;  // the fewest bots to hold it
    float radius;
    bool enabled;
    const void* object;
    Vec3 direction;
    int assigned = 0;  // members of the squads on the goal
    std::vector<Squad*> squads;
};
