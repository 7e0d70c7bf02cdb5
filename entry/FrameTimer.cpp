/*
 * Turns performance-counter readings into frame times, holding a frame back until enough time has
 * passed.
 */
#include "entry/FrameTimer.h"

void FrameTimer::Start(int64_t now, int64_t counterFrequency) {
    last = now;
    // Poll divides by this, so zero must not get through.
    frequency = counterFrequency > 0 ? counterFrequency : 1;
}

bool FrameTimer::Poll(int64_t now, float& dt) {
    const double elapsed = static_cast<double>(now - last) / static_cast<double>(frequency);
    if (!(elapsed > MinimumFrameTime)) return false;
    last = now;
    dt = static_cast<float>(elapsed);
    return true;
}
