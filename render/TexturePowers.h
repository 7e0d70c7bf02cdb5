#pragma once

#include <cstdint>

// Texture sides and slice counts must have exactly one bit set.
inline bool IsPowerOfTwo(int32_t value) { return value > 0 && (value & (value - 1)) == 0; }
