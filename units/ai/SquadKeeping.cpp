#include "units/ai/SquadKeeping.h"

#include "units/ai/GroundPlane.h"

namespace {

constexpr float FightingSpacingSq = 625.0f;
constexpr float RegroupSearchSq = 10000.0f;
constexpr float RegroupArrivedSq = 3.0f;

}  // namespace

FollowStep FollowLeader(Vec3 position, Vec3 leaderPosition, bool inContact, float spacingSq, bool& catchingUp) {
    const Vec3 toLeader = Flat(leaderPosition - position);
    float followSq = inContact ? FightingSpacingSq : spacingSq;
    if (catchingUp) {
        followSq *= 0.5f;
    }
    if (Vec3::Dot(toLeader, toLeader) > followSq) {
        catchingUp = true;
        return {FollowAction::RunToLeader, toLeader};
    }
    catchingUp = false;
    return {inContact ? FollowAction::Engage : FollowAction::Stay, {0.0f, 0.0f, 0.0f}};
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
