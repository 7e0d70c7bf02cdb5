/*
 * Makes a bot's aim waver by an error that shrinks from one aiming step to the next while it keeps
 * firing.
 */
#include "units/ai/AimNoise.h"

#include "core/Random.h"

// Skill 0 keeps 0.98 of the error per step, skill 1 keeps 0.48.
float AimSettle(float skill) { return 0.98f - 0.5f * skill * skill; }

float NextAimError(float aimError, bool wantedToFire, bool facesTarget, float facingDot, float aimSettle) {
    if (wantedToFire && facesTarget && facingDot > 0.99f) {
        return aimError * aimSettle;
    }
    return RestingAimError;
}

Vec3 NoisyAim(Vec3 aim, float aimError) {
    const float spread = aimError * aim.Length();
    Vec3 noisy = aim;
    for (int axis = 0; axis < 3; ++axis) {
        // At the resting error of 0.0005, a draw of -100 shifts a component by 5% of the aim's
        // length.
        noisy.Component(axis) += static_cast<float>(GameRandom() % 200 - 100) * spread;
    }
    return noisy.Normalized();
}
