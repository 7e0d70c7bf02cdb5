#pragma once

#include "core/Vec3.h"
#include "units/ai/BotTables.h"

#include <functional>

// The bot's memory between engage steps.
struct EngageState {
    bool closingIn = false;  // walking to its preferred distance
    bool wounded = false;    // backs away from its target
};

// The situation of one engage step of a bot without cover.
struct EngageSituation {
    Vec3 position;
    Vec3 targetPosition;
    EngageDistances distances;
    float health;
    bool hasCover;
    bool targetHasCover;
    Vec3 targetCoverPoint;
    float skill;
    bool avoiding;
    bool heldBack;    // it has walked a while without making way
    bool stood;       // it stood still on its last step
    Vec3 waypoint;    // ground plane: the spot it went for, or where it stopped
    bool guardsGoal;  // the squad holds an area the bot must not leave
    Vec3 goalPosition;
    float goalRadius;
    std::function<bool(Vec3)> withinObstacle;  // a spot on the ground plane the bot walks round
};

// The answer: walk along direction (not normalised) or stop.
struct EngageStep {
    bool moving;
    Vec3 direction;
    bool setsWaypoint;
    Vec3 waypoint;  // ground plane
};

// How far past its area's edge engaging may leave a guard: it fights from the edge, stops within the
// steering's crowding distance of it while dodging, pushed apart by its mates, once pushed off it or
// held back short of it, or when it lies within an obstacle, and fights a target just past the edge from up to 2
// outside.
constexpr float GoalEdgeLeeway = 3.0f;

// Keeps the bot inside its weapon's distance band around the target: outside the band it walks to
// the preferred distance, inside it holds still or, when skilled, flanks a target behind cover.
// A bot guarding an area fights from its edge rather than leave it. A wounded bot backs off instead
// until it has healed above 60.
EngageStep EngageWithoutCover(const EngageSituation& situation, EngageState& state);
