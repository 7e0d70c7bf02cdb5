#pragma once

#include "core/Matrix3.h"
#include "core/OrientedBox.h"

// Boxes for the geometry tests: axis-aligned, or with the columns of a rotation as axes.
inline OrientedBox AxisBox(Vec3 center, Vec3 half) {
    return {center, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {half.x, half.y, half.z}};
}

inline OrientedBox Turned(Vec3 center, Vec3 half, const Matrix3& r) {
    return {center,
            {{r.m[0], r.m[3], r.m[6]}, {r.m[1], r.m[4], r.m[7]}, {r.m[2], r.m[5], r.m[8]}},
            {half.x, half.y, half.z}};
}
