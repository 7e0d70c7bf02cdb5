#pragma once

#include "core/Vec3.h"

// An axis-aligned box.
struct Aabb {
    Vec3 min;
    Vec3 max;

    static Aabb FromTriangle(Vec3 p0, Vec3 p1, Vec3 p2);
};
