#pragma once

#include <cstdint>

// Decides when the main loop runs a frame. Frame times come from the performance counter; a frame
// runs only when more than MinimumFrameTime has passed since the last one, otherwise the time
// keeps accumulating.
class FrameTimer {
public:
    static constexpr double MinimumFrameTime = 0.00050454086;  // 1/1982 s

    void Start(int64_t now, int64_t frequency);
    // True when a frame is due at counter value now; dt is then the time since the last frame.
    bool Poll(int64_t now, float& dt);

private:
    int64_t last = 0;
    int64_t frequency = 1;
};
