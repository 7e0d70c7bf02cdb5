/*
 * Tests triangles for overlap with planes, circles, spheres, oriented boxes and flat rectangles.
 * Apart from the plane test, which counts vertices in front, the work rests on separating axes:
 * both shapes are projected on an axis, and one gap proves them apart. The sphere test reduces to
 * the circle that the sphere cuts from the triangle's plane, and the box test first moves the
 * triangle into the box's frame.
 */
#include "core/TriangleShapeTests.h"

#include "core/Aabb.h"
#include "core/BoxTests.h"
#include "core/Matrix3.h"
#include "core/SphereTests.h"

#include <algorithm>
#include <cmath>

namespace {

struct Interval {
    float min, max;
};

// The axis need not have unit length, but the extents scale with it, so the other shape must be
// measured on the very same axis.
Interval Project(Vec3 axis, Vec3 v0, Vec3 v1, Vec3 v2) {
    const float a = Vec3::Dot(axis, v0);
    const float b = Vec3::Dot(axis, v1);
    const float c = Vec3::Dot(axis, v2);
    return {std::min({a, b, c}), std::max({a, b, c})};
}

// The overlap rule of the circle and rectangle tests: the first interval starts within the second,
// or the second starts within the first.
bool StartsWithin(Interval a, Interval b) {
    return (a.min >= b.min && a.min <= b.max) || (b.min >= a.min && b.min <= a.max);
}

}  // namespace

bool TestTrianglePlane(Vec3 v0, Vec3 v1, Vec3 v2, const Plane& plane, bool* allInFront) {
    int inFront = 0;
    for (Vec3 v : {v0, v1, v2}) {
        if (Vec3::Dot(plane.normal, v) + plane.d > 0.0f) {
            ++inFront;
        }
    }
    // Distances 2, 0 and -1 give one vertex in front, hence a cut; 0, 0 and -1 give none, hence no
    // cut and allInFront false. On a cut allInFront is left unwritten.
    if (inFront > 0 && inFront < 3) {
        return true;
    }
    if (allInFront) {
        *allInFront = inFront == 3;
    }
    return false;
}

bool TestCircleTriangle(Vec3 center, float radius, Vec3 v0, Vec3 v1, Vec3 v2) {
    // The candidate axes of a circle and a triangle in one plane: each edge's normal within the
    // plane, and the way from the center to each vertex.
    const Vec3 normal = Vec3::Cross(v1 - v0, v2 - v0);
    const Vec3 axes[6] = {Vec3::Cross(v1 - v0, normal),
                          Vec3::Cross(v2 - v1, normal),
                          Vec3::Cross(v0 - v2, normal),
                          v0 - center,
                          v1 - center,
                          v2 - center};
    for (Vec3 axis : axes) {
        // A center on a vertex, or a degenerate triangle, gives a zero axis, which separates nothing.
        if (axis.Length() == 0.0f) {
            continue;
        }
        // The radius is a true length, so the circle spans s - radius to s + radius only on a unit
        // axis.
        const Vec3 unit = axis.Normalized();
        const float s = Vec3::Dot(unit, center);
        if (!StartsWithin({s - radius, s + radius}, Project(unit, v0, v1, v2))) {
            return false;
        }
    }
    return true;
}

bool IntersectSphereTriangle(const Sphere& sphere, Vec3 v0, Vec3 v1, Vec3 v2, Vec3 normal, float* depth) {
    // The plane passes through v0, and normalising lets the caller's normal have any nonzero
    // length.
    const Plane plane = Plane::Normalize({normal, -Vec3::Dot(normal, v0)});
    Vec3 circleCenter;
    float circleRadius;
    if (!IntersectSpherePlane(sphere, plane, &circleCenter, &circleRadius, depth)) {
        return false;
    }
    return TestCircleTriangle(circleCenter, circleRadius, v0, v1, v2);
}

bool TestBoxTriangle(const OrientedBox& box, Vec3 v0, Vec3 v1, Vec3 v2, Vec3 normal, float* depth) {
    // For orthonormal axes the transpose is the inverse, so toBox turns world directions into box
    // coordinates; points have the center subtracted first.
    Matrix3 toBox = Matrix3::FromColumns(box.axis[0], box.axis[1], box.axis[2]);
    Matrix3::TransposeInPlace(toBox);
    const Vec3 p[3] = {Matrix3::Transform(toBox, v0 - box.center), Matrix3::Transform(toBox, v1 - box.center),
                       Matrix3::Transform(toBox, v2 - box.center)};
    const Vec3 n = Matrix3::Transform(toBox, normal);
    const float* h = box.halfExtent;

    const Aabb bounds = Aabb::FromTriangle(p[0], p[1], p[2]);
    if (-h[0] > bounds.max.x || bounds.min.x > h[0] || -h[1] > bounds.max.y || bounds.min.y > h[1] ||
        -h[2] > bounds.max.z || bounds.min.z > h[2]) {
        return false;
    }
    const OrientedBox local = {{0, 0, 0}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {h[0], h[1], h[2]}};
    if (!TestBoxPlaneLocal(local, Plane::Normalize({n, -Vec3::Dot(n, p[0])}))) {
        return false;
    }
    const Vec3 edges[3] = {p[1] - p[0], p[2] - p[1], p[0] - p[2]};
    const Vec3 boxAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (Vec3 boxAxis : boxAxes) {
        for (Vec3 edge : edges) {
            const Vec3 axis = Vec3::Cross(boxAxis, edge);
            // The reach is the box's half-width on this axis. Neither side is normalised, as both
            // scale alike. An edge parallel to the box axis gives a zero axis, where 0 > 0 and 0 <
            // 0 both fail, so it separates nothing.
            const float reach = std::fabs(axis.x) * h[0] + std::fabs(axis.y) * h[1] + std::fabs(axis.z) * h[2];
            const Interval triangle = Project(axis, p[0], p[1], p[2]);
            if (triangle.min > reach || triangle.max < -reach) {
                return false;
            }
        }
    }
    *depth = std::fabs(n.x) * h[0] + std::fabs(n.y) * h[1] + std::fabs(n.z) * h[2] + Vec3::Dot(n, p[0]);
    return true;
}

bool TestRectTriangle2D(Vec3 min, Vec3 max, Vec3 v0, Vec3 v1, Vec3 v2) {
    // Setting z to 0 keeps the input heights out of the lengths and dot products.
    const Vec3 flat[3] = {{v0.x, v0.y, 0}, {v1.x, v1.y, 0}, {v2.x, v2.y, 0}};
    const Vec3 corners[4] = {{min.x, min.y, 0}, {max.x, min.y, 0}, {max.x, max.y, 0}, {min.x, max.y, 0}};
    const Vec3 axes[5] = {{1, 0, 0}, {0, 1, 0}, flat[1] - flat[0], flat[2] - flat[1], flat[0] - flat[2]};
    for (Vec3 axis : axes) {
        if (axis.Length() == 0.0f) {
            continue;
        }
        const Vec3 unit = axis.Normalized();
        // Starts from one corner and widens over all four, so no artificial limits are needed.
        Interval rect = {Vec3::Dot(unit, corners[0]), Vec3::Dot(unit, corners[0])};
        for (Vec3 corner : corners) {
            rect.min = std::min(rect.min, Vec3::Dot(unit, corner));
            rect.max = std::max(rect.max, Vec3::Dot(unit, corner));
        }
        if (!StartsWithin(Project(unit, flat[0], flat[1], flat[2]), rect)) {
            return false;
        }
    }
    return true;
}
