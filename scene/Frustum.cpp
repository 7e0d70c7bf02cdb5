/*
 * Builds a view volume from inward-facing planes and classifies points and spheres by their signed
 * distance to each. The side planes are normalised because the sphere test compares the distance
 * directly with a radius.
 */
#include "scene/Frustum.h"

namespace {

// a + sign x b of two rows of the matrix, normalised.
Plane RowPlane(const Matrix4& m, int row, float sign) {
    const float* w = &m.m[12];
    const float* r = &m.m[row * 4];
    // A point is inside a side when -w <= x <= w, so w + x and w - x, the last row plus or minus
    // another, are the two planes.
    return Plane::Normalize({{w[0] + sign * r[0], w[1] + sign * r[1], w[2] + sign * r[2]}, w[3] + sign * r[3]});
}

float SignedDistance(const Plane& plane, Vec3 point) { return Vec3::Dot(plane.normal, point) + plane.d; }

}  // namespace

PlaneSet BuildFrustumPlanes(const Matrix4& projection, Vec3 eye, Vec3 target, Vec3 up, Vec3 farOrigin,
                            float farDistance) {
    const Matrix4 view = Matrix4::LookAt(eye, target, up, false, false);
    // The device layout is the transpose of the column-vector convention the view is in.
    const Matrix4 combined = Matrix4::Multiply(Matrix4::Transpose(projection), view);
    const Vec3 forward = (target - eye).Normalized();
    const Vec3 farPoint = farOrigin + forward * farDistance;
    return {RowPlane(combined, 0, 1.0f), RowPlane(combined, 0, -1.0f), RowPlane(combined, 1, 1.0f),
            RowPlane(combined, 1, -1.0f), Plane{-forward, Vec3::Dot(forward, farPoint)}};
}

bool PointOutside(const PlaneSet& planes, Vec3 point) {
    for (const Plane& plane : planes) {
        // The negated comparison also puts a NaN distance outside.
        if (!(SignedDistance(plane, point) > 0.0f)) {
            return true;
        }
    }
    return false;
}

int SphereSide(const PlaneSet& planes, const Sphere& sphere) {
    bool crossing = false;
    for (const Plane& plane : planes) {
        const float distance = SignedDistance(plane, sphere.center);
        if (distance < -sphere.radius) {
            return 1;
        }
        // Keeps looping after a crossing, since a later plane may still reject the sphere. With
        // radius 2, distance -3 is outside, 1 crosses and 2 is inside.
        crossing = crossing || distance < sphere.radius;
    }
    return crossing ? -1 : 0;
}
