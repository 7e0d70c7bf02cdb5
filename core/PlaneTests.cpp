/*
 * Solves for the parameter t at which a line, ray or segment meets a plane, and rejects values
 * outside the range each form allows. IntersectRayPlane builds on IntersectLinePlane, while the
 * segment forms use the undivided difference of the end points as direction, so their t runs from
 * 0 to 1. The box test applies the same formula to the face planes and then checks that the
 * crossing lies inside the face.
 */
#include "core/PlaneTests.h"

#include "core/GeometryEpsilon.h"

#include <cmath>

bool IntersectLinePlane(const Ray& ray, const Plane& plane, float* t) {
    const float along = Vec3::Dot(plane.normal, ray.direction);
    // A line lying in the plane also counts as parallel and gives no hit. On false, t is left
    // unwritten.
    if (std::fabs(along) <= GeometryEpsilon) {
        return false;
    }
    *t = -(Vec3::Dot(plane.normal, ray.origin) + plane.d) / along;
    return true;
}

bool IntersectRayPlane(const Ray& ray, const Plane& plane, Vec3* point) {
    float t;
    // The order matters: t has no value until the line test succeeds.
    if (!IntersectLinePlane(ray, plane, &t) || t < 0.0f) {
        return false;
    }
    *point = ray.origin + ray.direction * t;
    return true;
}

bool TestLinePlane(const Ray& ray, const Plane& plane) {
    return std::fabs(Vec3::Dot(plane.normal, ray.direction)) > GeometryEpsilon;
}

bool IntersectSegmentPlane(const Segment& segment, const Plane& plane, Vec3* point) {
    const Vec3 delta = segment.end - segment.start;
    const float along = Vec3::Dot(plane.normal, delta);
    if (std::fabs(along) <= GeometryEpsilon) {
        return false;
    }
    const float t = -(Vec3::Dot(plane.normal, segment.start) + plane.d) / along;
    if (t < 0.0f || t > 1.0f) {
        return false;
    }
    *point = segment.start + delta * t;
    return true;
}

namespace {

Vec3 UnitAxis(int axis, float sign) {
    Vec3 v = {0, 0, 0};
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = sign;
    return v;
}

// The face's own axis is skipped, because rounding may leave a computed crossing slightly off the
// plane it belongs to.
bool WithinFace(Vec3 p, const Aabb& box, int axis) {
    for (int other = 0; other < 3; ++other) {
        if (other != axis &&
            (p.Component(other) < box.min.Component(other) || p.Component(other) > box.max.Component(other))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Slots follow the face order and not the distance along the segment: going from x = 5 to x = -5
// through a box, the -x face is listed before the +x face, though it is crossed later.
int IntersectSegmentBoxFaces(const Segment& segment, const Aabb& box, Vec3* points, Plane* planes) {
    const Vec3 delta = segment.end - segment.start;
    int count = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(delta.Component(axis)) < 1e-5f) {
            continue;
        }
        // The normals point outward, which fixes the sign of d: for min.x = 2 the plane is -x + 2
        // = 0, and for max.x = 6 it is x - 6 = 0.
        const Plane faces[2] = {{UnitAxis(axis, -1.0f), box.min.Component(axis)},
                                {UnitAxis(axis, 1.0f), -box.max.Component(axis)}};
        for (const Plane& face : faces) {
            const Plane plane = Plane::Normalize(face);
            const float along = Vec3::Dot(plane.normal, delta);
            if (std::fabs(along) <= GeometryEpsilon) {
                continue;
            }
            const float t = -(Vec3::Dot(plane.normal, segment.start) + plane.d) / along;
            const Vec3 p = segment.start + delta * t;
            if (t < 0.0f || t > 1.0f || !WithinFace(p, box, axis)) {
                continue;
            }
            if (points) {
                points[count] = p;
            }
            if (planes) {
                planes[count] = plane;
            }
            // Stopping here means the caller's arrays need room for two entries and no more.
            if (++count == 2) {
                return count;
            }
        }
    }
    return count;
}
