/*
 * Builds rays from segments and relates points to them.
 */
#include "core/Ray.h"

#include "core/Segment.h"

#include <cmath>

namespace {
// The point-on-ray tolerance, of the same value as GeometryEpsilon but kept apart from it.
constexpr float kRayPointEpsilon = 1e-5f;
}  // namespace

Ray Ray::FromSegment(const Segment& segment) { return {segment.start, (segment.end - segment.start).Normalized()}; }

bool Ray::ContainsPoint(const Ray& ray, Vec3 p, float* t) {
    // Each axis solves origin + t * direction = p by itself: direction (1, 2, 2) from the origin
    // reaches (3, 6, 6) with 3 on all axes, so the point is on the ray.
    const float tx = (p.x - ray.origin.x) / ray.direction.x;
    const float ty = (p.y - ray.origin.y) / ray.direction.y;
    const float tz = (p.z - ray.origin.z) / ray.direction.z;
    if (std::fabs(ty - tx) > kRayPointEpsilon || std::fabs(tz - tx) > kRayPointEpsilon || tx < kRayPointEpsilon) {
        return false;
    }
    if (t) {
        *t = tx;
    }
    return true;
}

float DistancePointLine(Vec3 p, const Ray& ray) {
    // The cross product's length is the distance times the direction's length, so the direction
    // need not be unit but must not be zero.
    return Vec3::Cross(ray.origin - p, ray.direction).Length() / ray.direction.Length();
}
