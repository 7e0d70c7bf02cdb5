#include "units/ai/SquadKeeping.h"

#include "units/ai/GroundPlane.h"

namespace {

constexpr float FightingSpacingSq = 625.0f;
// A bare hand strikes only at arm's length: a member going to strike keeps its target, not itself,
// within twice the fighting spacing (squared) of its leader, so that it is not called back on its
// last steps to a target that stands a little beyond the spacing, and runs out and back again.
// Once called back, it runs until it stands within half the spacing, as any member does.
constexpr float StrikeSpacingSq = 2.0f * FightingSpacingSq;
constexpr float RegroupSearchSq = 10000.0f;
constexpr float RegroupArrivedSq = 3.0f;

}  // namespace

FollowStep FollowLeader(Vec3 position, Vec3 leaderPosition, bool inContact, float spacingSq, bool& catchingUp,
                        const Vec3* strikeTarget) {
    const Vec3 toLeader = Flat(leaderPosition - position);
    const bool striker = inContact && strikeTarget;
    const Vec3 targetFromLeader = striker ? Flat(leaderPosition - *strikeTarget) : toLeader;
    const bool strikes = striker && !catchingUp;
    const Vec3 kept = strikes ? targetFromLeader : toLeader;
    float followSq = strikes ? StrikeSpacingSq : (inContact ? FightingSpacingSq : spacingSq);
    if (catchingUp) {
        followSq *= 0.5f;
    }
    if (Vec3::Dot(kept, kept) > followSq) {
        // A target beyond the strike spacing would call it back from every step out: one that stands
        // where a called-back member would stop stays there instead of running out and back.
        if (strikes && Vec3::Dot(toLeader, toLeader) <= FightingSpacingSq * 0.5f) {
            return {FollowAction::Stay, {0.0f, 0.0f, 0.0f}};
        }
        catchingUp = true;
        return {FollowAction::RunToLeader, toLeader};
    }
    catchingUp = false;
    // Caught up, a striker whose target stands beyond the strike spacing would step out for it and be
    // called back at once: it stays where it caught up.
    const bool targetTooFar = striker && Vec3::Dot(targetFromLeader, targetFromLeader) > StrikeSpacingSq;
    return {inContact && !targetTooFar ? FollowAction::Engage : FollowAction::Stay, {0.0f, 0.0f, 0.0f}};
}

RegroupStep Regroup(Vec3 position, int memberCount, Vec3 squadCentre, const RegroupEnemy* enemies, std::size_t count) {
    if (memberCount >= 2) {
        return {true, position - squadCentre};
    }
    const RegroupEnemy* nearest = nullptr;
    float nearestSq = RegroupSearchSq;
    for (std::size_t i = 0; i < count; ++i) {
        const float sq = Vec3::DistanceSquared(enemies[i].lastKnown, position);
        if (enemies[i].seenNow && sq <= nearestSq) {
            nearestSq = sq;
            nearest = &enemies[i];
        }
    }
    if (!nearest || Vec3::DistanceSquared(nearest->position, position) < RegroupArrivedSq) {
        return {false, {0.0f, 0.0f, 0.0f}};
    }
    return {true, nearest->position - position};
}
