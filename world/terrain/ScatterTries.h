#pragma once

#include <algorithm>
#include <cmath>

// How many random points scattering over the extent tries: the density over the area, bounded so
// that a land of absurd size (or not a number) cannot ask for unbounded work and memory.
inline int ScatterTries(float width, float depth, float density) {
    constexpr float kMaxTries = 1 << 18;
    const float tries = depth * width * density;
    return std::isnan(tries) ? 0 : static_cast<int>(std::clamp(tries, 0.0f, kMaxTries));
}
