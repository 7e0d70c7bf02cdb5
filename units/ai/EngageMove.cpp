#include "units/ai/EngageMove.h"

#include "units/ai/GroundPlane.h"
#include "units/ai/Steering.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float WoundedFleeRangeSq = 10000.0f;
constexpr float HealedHealth = 60.0f;
constexpr float ArrivedSq = 4.0f;
constexpr float FlankSkill = 0.3f;

constexpr float GoalEdgeReachSq = 1.0f;
// A target standing just past the guarded area's edge is fought at close quarters from up to this
// far outside it: held on the edge, a sword would stand beside the target without reaching it, in
// the line of its squad mates' guns.
constexpr float GoalEdgeCloseFight = 2.0f;
// Pushed apart by mates, a bot is at the edge as far from it as a mate standing there pushes it; so
// is one dodging, and a guard that stopped at the edge and was pushed off, or that something holds
// back short of it: the edge may lie within a wall's end, whose box shoves the guard off and holds it
// back, and walking for the edge again would send it round the wall and back. So is a guard whose edge
// lies within an obstacle, which its steering walks round rather than to.
constexpr float GoalEdgeReachAvoidingSq = SteerCrowdDistance * SteerCrowdDistance;

constexpr EngageStep Stop = {false, {0.0f, 0.0f, 0.0f}, false, {0.0f, 0.0f, 0.0f}};

EngageStep Walk(Vec3 direction) { return {true, direction, false, {0.0f, 0.0f, 0.0f}}; }

// The wanted point lies outside the guarded area: fight from the area's edge nearest the target.
EngageStep FromGoalEdge(const EngageSituation& s) {
    Vec3 outwards = s.targetPosition - s.goalPosition;
    const float length = outwards.Length();
    outwards = length > 0.0f ? outwards * (1.0f / length) : Vec3{0.0f, 0.0f, 0.0f};
    const Vec3 edge = s.goalPosition + outwards * s.goalRadius;
    const bool edgeWithinObstacle = s.withinObstacle && s.withinObstacle(edge);
    const float reachSq = s.avoiding || edgeWithinObstacle ? GoalEdgeReachAvoidingSq : GoalEdgeReachSq;
    const float apartSq = FlatDistanceSq(edge, s.position);
    if (apartSq < reachSq) {
        return {false, {0.0f, 0.0f, 0.0f}, true, Flat(s.position)};
    }
    // Stopped at this edge on an earlier step and standing since, or held back short of it on its way
    // there, it keeps to where it is, and to the spot it went for.
    const bool stoppedThere = s.stood && FlatDistanceSq(edge, s.waypoint) < GoalEdgeReachSq;
    if ((stoppedThere || s.heldBack) && apartSq < GoalEdgeReachAvoidingSq) {
        return Stop;
    }
    return {true, Flat(edge - s.position), true, Flat(edge)};
}

// The unit offset to the target; straight up when the two stand at the same point.
Vec3 UnitTowards(Vec3 offset, float distanceSq) {
    return distanceSq <= 0.001f ? Vec3{0.0f, 0.0f, 1.0f} : offset * (1.0f / std::sqrt(distanceSq));
}

// A skilled bot on the far side of the target's cover walks around the cover towards the target.
EngageStep FlankOrHold(const EngageSituation& s) {
    if (!s.targetHasCover || s.skill < FlankSkill) {
        return Stop;
    }
    const Vec3 cover = s.targetCoverPoint;
    const Vec3 toTarget = s.targetPosition - cover;
    if (Vec3::Dot(s.position - cover, toTarget) >= 0.0f) {
        return Stop;
    }
    const Vec3 q = cover - s.position;
    const Vec3 flank = {q.y, -q.x, 0.0f};
    return Walk(Vec3::Dot(flank, toTarget) > 0.0f ? flank : -flank);
}

}  // namespace

EngageStep EngageWithoutCover(const EngageSituation& s, EngageState& state) {
    const Vec3 offset = s.targetPosition - s.position;
    const float distanceSq = Vec3::Dot(offset, offset);
    const Vec3 unit = UnitTowards(offset, distanceSq);
    if (state.wounded) {
        EngageStep flee = Stop;
        if (!s.hasCover && distanceSq < WoundedFleeRangeSq) {
            flee = Walk(-unit);
        }
        if (s.health <= HealedHealth) {
            return flee;
        }
        state.wounded = false;
    }
    const Vec3 wanted = s.targetPosition - unit * s.distances.preferred;
    if (distanceSq < s.distances.minSq || distanceSq > s.distances.maxSq) {
        const float slack = std::min(std::sqrt(s.distances.maxSq), GoalEdgeCloseFight);
        const float area = s.goalRadius + slack;
        if (s.guardsGoal && Vec3::DistanceSquared(wanted, s.goalPosition) > area * area) {
            return FromGoalEdge(s);
        }
        state.closingIn = true;
        return Walk(wanted - s.position);
    }
    if (state.closingIn) {
        if (Vec3::DistanceSquared(wanted, s.position) < ArrivedSq) {
            state.closingIn = false;
            return Stop;
        }
        return Walk(wanted - s.position);
    }
    return FlankOrHold(s);
}
