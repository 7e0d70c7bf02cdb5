/*
 * Computes the intro's camera motion, swirl, plate and fades from the elapsed seconds alone. The
 * functions keep no state, so they can be asked in any order and for any time. Their breakpoints
 * interlock: the picture stands still while the plate is shown, and the swirl opens again as the
 * plate vanishes.
 */
#include "frontend/IntroTimeline.h"

#include <algorithm>
#include <cmath>

namespace IntroTimeline {

// Rows overlap and the last three have no end: at 3.5 s the second and third add up to (-2, -0.5,
// 0).
Vec3 GoalVelocity(float elapsed) {
    Vec3 velocity = {0, 0, 0};
    if (elapsed >= 0.5f && elapsed <= 2.0f) velocity = velocity + Vec3{-2.0f, -3.0f, -1.5f};
    if (elapsed >= 2.0f) velocity = velocity + Vec3{0.0f, 1.5f, 1.0f};
    if (elapsed >= 3.0f) velocity = velocity + Vec3{-2.0f, -2.0f, -1.0f};
    if (elapsed >= 4.0f) velocity = velocity + Vec3{0.75f, 0.0f, 2.0f};
    return velocity;
}

CameraKey SecondPhaseKey(float elapsed) {
    if (elapsed < 4.0f) return {{1.0f, 1.0f, 0.5f}, {8.0f, 11.0f, -5.0f}};
    if (elapsed < 6.0f) return {{0.0f, 0.0f, -1.0f}, {-2.0f, 16.0f, 1.0f}};
    if (elapsed < 9.0f) return {{0.0f, 0.0f, -2.3f}, {5.0f, 14.0f, 3.0f}};
    return {{0.0f, 0.0f, 0.0f}, {0.0f, 12.0f, 0.0f}};
}

// Full pace until about 7.47 s, zero from 8.8 to 12 s, then a square root that reaches 1 at 16 s,
// the end of the phase.
float PaceFactor(float elapsed) {
    float pace = 0.0f;
    if (elapsed < 8.8f) {
        const float slowing = std::fabs(elapsed - 8.8f) * 0.75f;
        pace = slowing * slowing;
    } else if (elapsed >= 12.0f) {
        pace = std::sqrt(std::fabs(elapsed - 12.0f) * 0.25f);
    }
    return std::min(pace, 1.0f);
}

float SwirlSpread(float elapsed) {
    if (elapsed < 12.5f) return std::max(0.0f, 5.0f - elapsed);
    return (elapsed - 12.5f) * (elapsed - 12.5f);
}

// The twist grows with the square of the time and stops at one and a half turns, near 6 s.
float SwirlTwist(float elapsed) {
    if (elapsed < 4.25f) return 0.0f;
    const float turn = (elapsed - 4.25f) * 1.75f;
    return std::min(turn * turn, 3.0f * 3.14159265f);
}

// Rises from 7.6 to 8.6 s, holds until 11.5 s and is gone at 12.5 s, just when SwirlSpread starts
// to grow again.
float PlateAlpha(float elapsed) {
    float alpha = 1.0f - std::fabs(elapsed - 11.5f);
    if (elapsed <= 7.6f)
        alpha = 0.0f;
    else if (elapsed <= 8.6f)
        alpha = elapsed - 7.6f;
    else if (elapsed <= 11.5f)
        alpha = 1.0f;
    return std::clamp(alpha, 0.0f, 1.0f);
}

// Both closing ramps last 0.7 s, so full black falls on the phase lengths, 10 and 16 s.
float Fade(bool firstPhase, float elapsed) {
    float fade = 0.0f;
    if (firstPhase) {
        if (elapsed < 0.65f)
            fade = 1.0f - elapsed / 0.65f;
        else if (elapsed >= 9.3f)
            fade = (elapsed - 9.3f) / 0.7f;
    } else if (elapsed > 15.3f) {
        fade = (elapsed - 15.3f) / 0.7f;
    }
    return std::clamp(fade, 0.0f, 1.0f);
}

}  // namespace IntroTimeline

PackedColor LerpArgb(PackedColor a, PackedColor b, float t) {
    PackedColor result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float from = static_cast<float>((a >> shift) & 0xFFu);
        const float to = static_cast<float>((b >> shift) & 0xFFu);
        result |= (static_cast<PackedColor>(from * (1.0f - t) + to * t) & 0xFFu) << shift;
    }
    return result;
}
