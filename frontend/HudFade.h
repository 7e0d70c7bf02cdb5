#pragma once

#include "render/PackedColor.h"

// A full-screen colour that either clears from full strength (fading out of it) or builds up to
// full strength and stays there.
class HudFade {
public:
    void Start(PackedColor colour, float seconds, bool running, bool fadeOut);
    void Update(float dt);
    // The colour with its alpha scaled by the progress; meaningful while active.
    PackedColor Colour() const;

    bool active = false;
    bool running = false;
    bool fadeOut = false;
    float duration = 0.0f;
    float elapsed = 0.0f;
    PackedColor colour = 0;
};
