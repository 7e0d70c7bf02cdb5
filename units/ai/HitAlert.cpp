/*
 * Turns one hit into a reaction: whether the bot is now wounded, who is alerted and where the
 * danger lies.
 */
#include "units/ai/HitAlert.h"

namespace {

constexpr float WoundedHealth = 25.0f;

}  // namespace

HitReaction ReactToHit(const HitSituation& hit) {
    HitReaction reaction{hit.health < WoundedHealth, AlertReach::Nobody, false, {0.0f, 0.0f, 0.0f}};
    // The wound still counts for an alerted bot, but its danger direction stays zero.
    if (hit.alerted) {
        return reaction;
    }
    Vec3 back = hit.shotPreviousPosition - hit.shotPosition;
    const float length = back.Length();
    // A shot that has not moved gives no direction, so the x axis stands in.
    reaction.dangerDirection = length > 0.0f ? back * (1.0f / length) : Vec3{1.0f, 0.0f, 0.0f};
    if (hit.squadInContact) {
        reaction.alert = hit.inDuel ? AlertReach::Nobody : AlertReach::Itself;
        return reaction;
    }
    reaction.alert = AlertReach::WholeSquad;
    reaction.squadUnderFire = hit.hostileShooter;
    return reaction;
}
