/*
 * Picks the point a bot aims at and tells whether it may fire, with a special case for rockets.
 */
#include "units/ai/AimPoint.h"

#include "units/ai/BotTables.h"

AimChoice ChooseAim(int kind, const AimSight& s) {
    Vec3 aim = s.targetBodyPoint - s.position;
    bool allowed = true;
    if (kind == RocketLauncherKind) {
        if (s.targetTouching) {
            aim = s.targetPosition - s.position;
        } else {
            allowed = !(s.targetFallVelocity > 0.0f);
            aim = s.shooterSecondContact
                      ? s.targetPosition - s.position
                      : Vec3{s.targetPosition.x, s.targetPosition.y, s.groundUnderTarget} - s.position;
        }
    }
    // Range is judged to the body even when a rocket's aim point is the ground below.
    const Vec3 reach = s.targetBodyPoint - s.bodyPoint;
    return {aim, allowed && Vec3::Dot(reach, reach) <= FiringRangeSq(kind)};
}

// Both vectors must be of unit length, so that the dot product is the cosine of the angle between
// them.
bool AimedWellEnough(Vec3 currentAim, Vec3 trueDirection) { return Vec3::Dot(currentAim, trueDirection) > 0.95f; }
