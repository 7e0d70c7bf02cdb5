#pragma once

#include "core/Vec3.h"

#include <cmath>

// No land reaches farther than this from the origin along any axis (the game's lands span a few
// hundred units): the bots' walk map and the object grids are sized from the land, and a point
// beyond it lies on no land at all.
constexpr float LandLimit = 4096.0f;

// Whether each coordinate is a number within the land limit.
inline bool WithinLandLimit(float v) { return std::fabs(v) <= LandLimit; }
inline bool WithinLandLimit(Vec3 p) { return WithinLandLimit(p.x) && WithinLandLimit(p.y) && WithinLandLimit(p.z); }
