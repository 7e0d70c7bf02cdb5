/*
 * Runs a colour's strength up or down over time, with elapsed as the strength's numerator in both
 * directions.
 */
#include "frontend/HudFade.h"

#include <cstdint>

void HudFade::Start(PackedColor startColour, float seconds, bool isRunning, bool isFadeOut) {
    colour = startColour;
    active = true;
    running = isRunning;
    duration = seconds;
    fadeOut = isFadeOut;
    // Fading out counts down from the full time: after 0.5 of 2 seconds, elapsed is 1.5 and the
    // strength 0.75.
    elapsed = isFadeOut ? seconds : 0.0f;
}

void HudFade::Update(float dt) {
    if (!active || !running) {
        return;
    }
    if (fadeOut) {
        elapsed -= dt;
        if (elapsed < 0.0f) {
            elapsed = 0.0f;
            active = false;
        }
    } else {
        elapsed += dt;
        if (elapsed > duration) {
            elapsed = duration;
            // Only running ends here; active stays true, so the full colour remains until another
            // Start.
            running = false;
        }
    }
}

PackedColor HudFade::Colour() const {
    // A zero-length fade is at full strength at once rather than dividing by zero.
    const float fraction = duration > 0.0f ? elapsed / duration : 1.0f;
    const float clamped = fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
    // The fraction is cut to a whole number: 0.5 gives 127, or 0x7F in the top byte.
    const uint32_t alpha = static_cast<uint32_t>(clamped * 255.0f) << 24;
    return (colour & 0x00FFFFFFu) | (alpha & colour & 0xFF000000u);
}
