#pragma once

#include "core/Vec3.h"

// The aim error stays this small while a bot is not firing.
constexpr float RestingAimError = 0.0005f;

// How fast the aim error shrinks per aiming step for a bot of this skill (0 to 1).
float AimSettle(float skill);

// The aim error for the next aiming step: it shrinks while the bot kept firing at a target it faces
// squarely (facingDot above 0.99) and is back at rest otherwise.
float NextAimError(float aimError, bool wantedToFire, bool facesTarget, float facingDot, float aimSettle);

// The aim vector with each component shaken by up to aimError x its length, then normalised; draws
// three game random numbers (x, y, z in that order).
Vec3 NoisyAim(Vec3 aim, float aimError);
