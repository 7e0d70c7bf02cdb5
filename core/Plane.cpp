/*
 * Scales planes to a unit normal and measures point distances from them.
 */
#include "core/Plane.h"

#include <cmath>

Plane Plane::Normalize(const Plane& plane) {
    // Scaling normal and d alike keeps the same plane; the normal must not be zero.
    const float scale = 1.0f / plane.normal.Length();
    return {plane.normal * scale, plane.d * scale};
}

float DistancePointPlane(Vec3 p, const Plane& plane, const bool* normalIsUnit) {
    const float distance = std::fabs(Vec3::Dot(plane.normal, p) + plane.d);
    if (normalIsUnit && *normalIsUnit) {
        return distance;
    }
    const float length = plane.normal.Length();
    return length == 0.0f ? 0.0f : distance / length;
}
