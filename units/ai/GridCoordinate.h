#pragma once

#include <algorithm>

// Truncates towards zero as a cast does, but points far outside any level (or not numbers) stay
// well inside int range, so that cell arithmetic on them cannot overflow.
inline int TruncatedGridCoordinate(float value) {
    constexpr float Limit = 1.0e8f;
    return value == value ? static_cast<int>(std::clamp(value, -Limit, Limit)) : 0;
}
