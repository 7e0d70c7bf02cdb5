#pragma once

#include "core/Vec3.h"

// What a bot needs to know of itself and its target to aim.
struct AimSight {
    Vec3 position;
    Vec3 bodyPoint;  // its own chest, else its hip, else its position
    Vec3 targetPosition;
    Vec3 targetBodyPoint;       // its chest, else its hip, else its position
    bool targetTouching;        // either of the target's first two contact flags
    bool shooterSecondContact;  // the bot's second contact flag
    float targetFallVelocity;   // z of the target's fall velocity: above 0 while it rises
    float groundUnderTarget;    // terrain height below the target
};

struct AimChoice {
    Vec3 aim;      // from the bot to the aim point
    bool inRange;  // the target's body lies within the weapon's reach of the bot's own
};

// Where a bot with this weapon kind aims, and whether it may fire there: at the body, except that
// rockets go for the target itself, or for the ground under a target in the air, and wait while it
// rises. The reach is measured from body to body, so that a swing or a short weapon reaches a target
// on level ground as far as it reaches one in the air.
AimChoice ChooseAim(int kind, const AimSight& sight);

// The bot fires once its weapon points within about 18 degrees of the true direction.
bool AimedWellEnough(Vec3 currentAim, Vec3 trueDirection);
