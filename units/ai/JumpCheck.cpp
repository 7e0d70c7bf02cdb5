/*
 * Probes the ground ahead of a walking bot to decide on a jump. A bot that meant to walk but
 * hardly moved counts as stuck and jumps at lower rises.
 */
#include "units/ai/JumpCheck.h"

namespace {

constexpr float NearProbe = 3.7113247f;
constexpr float FarProbe = 4.0f;
constexpr float FreeRise = 3.0f;
constexpr float StuckRise = 0.5f;
constexpr float StuckMovedSq = 0.001f;
constexpr float SteepLip = 0.5f;
constexpr float HighestJump = 4.0f;

float HeightAhead(const HeightSampler& heightAt, const JumpProbe& p, float distance) {
    const Vec3 at = p.position + p.direction * distance;
    return heightAt(at.x, at.y);
}

}  // namespace

bool ShouldJump(const HeightSampler& heightAt, const JumpProbe& p) {
    const float z = p.position.z;
    float allowance = FreeRise;
    if (p.wasMoving && p.movedSq < StuckMovedSq) {
        allowance = StuckRise;
        const float step = HeightAhead(heightAt, p, 1.0f);
        if (step > z + StuckRise && step < z + p.jumpHeight) {
            return true;
        }
    }
    const float nearHeight = HeightAhead(heightAt, p, NearProbe);
    const float farHeight = HeightAhead(heightAt, p, FarProbe);
    // At z 10 the near ground must be below 14, and either above 13 (10.5 when stuck) or followed
    // by a lip. The lip is a rise of over 0.5 within the last 0.289 units, steeper than about 60
    // degrees.
    return (nearHeight > z + allowance || farHeight > nearHeight + SteepLip) && nearHeight < z + HighestJump;
}
