/*
 * Builds rays, boxes and planes, and answers containment and distance questions about them. The
 * functions share no state and work from their arguments alone. What differs is the treatment of
 * lengths: the point-to-line and point-to-plane distances can divide by the vector's length, while
 * the oriented box tests need unit axes for their projections to be comparable with the half
 * extents.
 */
#include "core/Aabb.h"
#include "core/OrientedBox.h"
#include "core/Plane.h"
#include "core/Ray.h"
#include "core/Segment.h"

#include <algorithm>
#include <cmath>

namespace {
// The point-on-ray tolerance, of the same value as GeometryEpsilon but kept apart from it.
constexpr float kRayPointEpsilon = 1e-5f;
}  // namespace

// Tests the box around the segment, not the line itself: for a segment from (0,0,0) to (2,2,0) the
// point (2,0,0) passes. The bounds are inclusive.
bool Segment::BoundsContain(const Segment& s, Vec3 p) {
    return std::min(s.start.x, s.end.x) <= p.x && p.x <= std::max(s.start.x, s.end.x) &&
           std::min(s.start.y, s.end.y) <= p.y && p.y <= std::max(s.start.y, s.end.y) &&
           std::min(s.start.z, s.end.z) <= p.z && p.z <= std::max(s.start.z, s.end.z);
}

Ray Ray::FromSegment(const Segment& segment) { return {segment.start, (segment.end - segment.start).Normalized()}; }

bool Ray::ContainsPoint(const Ray& ray, Vec3 p, float* t) {
    // Each quotient is the t at which the ray reaches p along one axis, and p is on the ray when
    // they agree: direction (1,2,2) from the origin reaches (3,6,6) at t = 3 on all three. The tx
    // limit rejects points behind the origin and the origin itself.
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
    // The cross product's length is a parallelogram's area; divided by its base it leaves the
    // height, so the direction need not be unit. Points behind the origin are measured to the
    // extended line.
    return Vec3::Cross(ray.origin - p, ray.direction).Length() / ray.direction.Length();
}

Aabb Aabb::FromTriangle(Vec3 p0, Vec3 p1, Vec3 p2) {
    return {{std::min({p0.x, p1.x, p2.x}), std::min({p0.y, p1.y, p2.y}), std::min({p0.z, p1.z, p2.z})},
            {std::max({p0.x, p1.x, p2.x}), std::max({p0.y, p1.y, p2.y}), std::max({p0.z, p1.z, p2.z})}};
}

Plane Plane::Normalize(const Plane& plane) {
    const float scale = 1.0f / plane.normal.Length();
    // d must shrink with the normal to keep the same plane: normal (0,0,2) with d = -4 becomes
    // (0,0,1) with -2, both z = 2.
    return {plane.normal * scale, plane.d * scale};
}

float DistancePointPlane(Vec3 p, const Plane& plane, const bool* normalIsUnit) {
    const float distance = std::fabs(Vec3::Dot(plane.normal, p) + plane.d);
    // A null pointer counts as "not known to be unit" and takes the division below, where a zero
    // normal gives 0.
    if (normalIsUnit && *normalIsUnit) {
        return distance;
    }
    const float length = plane.normal.Length();
    return length == 0.0f ? 0.0f : distance / length;
}

bool OrientedBox::ContainsPoint(const OrientedBox& box, Vec3 p) {
    const Vec3 offset = p - box.center;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(Vec3::Dot(box.axis[i], offset)) > box.halfExtent[i]) {
            return false;
        }
    }
    return true;
}

Vec3 OrientedBox::NearestFaceNormal(const OrientedBox& box, Vec3 p) {
    const Vec3 offset = p - box.center;
    float along[3];
    float ratio[3];
    for (int i = 0; i < 3; ++i) {
        along[i] = Vec3::Dot(box.axis[i], offset);
        // Dividing by the half extent compares faces fairly: with half extents (4,1,1), the offset
        // (2,0.8,0) gives 0.5, 0.8 and 0, so y wins although x is larger. Ties go to the later
        // axis.
        ratio[i] = std::fabs(along[i]) / box.halfExtent[i];
    }
    int k = 2;
    if (ratio[0] > ratio[1] && ratio[0] > ratio[2]) {
        k = 0;
    } else if (ratio[1] > ratio[2]) {
        k = 1;
    }
    return along[k] < 0.0f ? -box.axis[k] : box.axis[k];
}
