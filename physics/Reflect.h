#pragma once

#include "core/Vec3.h"

// v mirrored about the plane of the unit normal n: v - 2 (v . n) n.
inline Vec3 Reflect(Vec3 v, Vec3 n) { return v - n * (2.0f * Vec3::Dot(v, n)); }
