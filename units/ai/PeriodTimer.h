#pragma once

#include <cmath>

// Adds a frame's seconds to a timer that runs out once each period, and says whether it ran out this
// frame. The time past the period counts towards the next, so that the timer keeps its period at any
// frame rate; a frame longer than the period runs it out once and drops the whole periods it spans,
// as what runs on it looks at the world as the frame left it and would only see it again.
inline bool RunsOut(float& timer, float dt, float period) {
    timer += dt;
    if (timer < period) {
        return false;
    }
    timer = std::fmod(timer, period);
    return true;
}
