/*
 * Picks the leg animation for a soldier's move and slows the move to suit it. UpdateLegs measures
 * the angle between the facing and v, ChooseLegs turns it into a clip and a scale, and legClip
 * remembers what is playing, so that a clip starts only when the choice differs from it.
 */
#include "units/Soldier.h"

#include "core/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float StillLength = 1e-5f;
constexpr float AngleTolerance = 0.01f;
constexpr float LegFade = 0.5f;
constexpr float Accelerate = 100.0f;

bool IsLegClip(const std::string& clip) {
    return clip == "run_f" || clip == "run_b" || clip == "strafe_l" || clip == "strafe_r";
}

// The leg clip for a move at angle from the facing (side > 0: to the left) and the share of the
// move velocity it keeps.
struct LegChoice {
    const char* clip;
    float scale;
};

// The three tolerance bands are tested first, so the last line sees only diagonals: 45 degrees
// gives run_f at 0.75, 135 degrees gives run_b at 0.5.
LegChoice ChooseLegs(float angle, float side) {
    if (angle < AngleTolerance) {
        return {"run_f", 1.0f};
    }
    if (angle > Pi - AngleTolerance) {
        return {"run_b", 0.5f};
    }
    if (std::fabs(angle - HalfPi) < AngleTolerance) {
        return {side > 0.0f ? "strafe_l" : "strafe_r", 0.5f};
    }
    return angle > HalfPi ? LegChoice{"run_b", 0.5f} : LegChoice{"run_f", 0.75f};
}

}  // namespace

void Soldier::UpdateLegs(Vec3 v) {
    if (v.Length() < StillLength) {
        animator.Stop(legClip, LegFade);
        legClip.clear();
        body.moveRate = -Accelerate;
        return;
    }
    if (!body.onTerrain && !body.onGenericObject && !body.onSoldier && IsLegClip(legClip)) {
        animator.Stop(legClip, LegFade);
        legClip.clear();
    }
    const Vec3 facing = body.facing;
    // Rounding can push the dot product past 1, where acos gives no number.
    const float c = std::clamp(Vec3::Dot(facing, v), -1.0f, 1.0f);
    const float angle = std::acos(c);
    // Facing (1, 0) and v (0, 1) give side 1, a strafe to the left.
    const float side = facing.x * v.y - facing.y * v.x;
    const LegChoice choice = ChooseLegs(angle, side);
    if (choice.scale == 1.0f && legClip == choice.clip) {
        return;
    }
    body.moveDirection = body.moveDirection * choice.scale;
    if (legClip != choice.clip) {
        animator.Stop(legClip, LegFade);
        animator.Play(choice.clip, 0, 1.0f, 3, 1.0f, 1.0f);
        legClip = choice.clip;
        body.moveRate = Accelerate;
    }
}
