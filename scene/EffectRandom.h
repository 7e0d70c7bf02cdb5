#pragma once

#include "core/Random.h"
#include "core/Vec3.h"

// The effects' random numbers, from the game's generator.
inline float RandomUnit() { return RandomFloat(); }                    // 0..1
inline float RandomSigned() { return RandomFloat() - RandomFloat(); }  // -1..1
inline Vec3 RandomSignedVector() {
    const float x = RandomSigned();
    const float y = RandomSigned();
    return {x, y, RandomSigned()};
}
