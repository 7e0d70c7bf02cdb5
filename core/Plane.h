#pragma once

#include "core/Vec3.h"

// Points p with normal.p + d = 0 lie on the plane; normal.p + d > 0 is in front.
struct Plane {
    Vec3 normal;
    float d;

    // Divides normal and d by |normal|.
    static Plane Normalize(const Plane& plane);
};

// |normal.p + d|, divided by |normal| unless normalIsUnit points to true; 0 for a zero normal.
float DistancePointPlane(Vec3 p, const Plane& plane, const bool* normalIsUnit = nullptr);
