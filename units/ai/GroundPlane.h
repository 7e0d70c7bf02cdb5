#pragma once

#include "core/Vec3.h"

// The bots measure much of their world from above: x and y only.
inline Vec3 Flat(Vec3 v) { return {v.x, v.y, 0.0f}; }

inline float FlatDistanceSq(Vec3 a, Vec3 b) {
    const Vec3 d = Flat(a - b);
    return Vec3::Dot(d, d);
}
