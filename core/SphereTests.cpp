/*
 * Reduces the sphere tests to distances compared with the radius, mostly in squares to spare a
 * root. Line, ray and segment queries project the centre on a direction that must have unit
 * length; SphereHit holds the case split, and its callers add the outputs or a length limit. The
 * box tests measure along the box's own axes how far the centre lies beyond each half extent.
 */
#include "core/SphereTests.h"

#include "core/RayHit.h"

#include <cmath>

namespace {

// The shared core of the line and ray tests; writes t only on success.
bool SphereHit(const Ray& ray, const Sphere& sphere, Reach reach, float& t) {
    const Vec3 toCenter = sphere.center - ray.origin;
    const float l2 = Vec3::Dot(toCenter, toCenter);
    const float s = Vec3::Dot(toCenter, ray.direction);
    // Squared distance from the centre to the line, by Pythagoras; this holds only for a unit
    // direction.
    const float q2 = l2 - s * s;
    const float r2 = sphere.radius * sphere.radius;
    // A ray misses a sphere behind its origin, but an origin inside still hits although s may be
    // negative.
    if (q2 > r2 || (reach == Reach::Ray && s < 0.0f && l2 > r2)) {
        return false;
    }
    const float k = std::sqrt(r2 - q2);
    // With radius 3 and the centre 5 ahead, k = 3 and t = 5 - 3 = 2; with the centre 1 ahead the
    // origin is inside and t = 1 + 3 = 4.
    t = l2 > r2 ? s - k : s + k;
    return true;
}

}  // namespace

bool IntersectLineSphere(const Ray& ray, const Sphere& sphere, Vec3* point, float* t) {
    float hit;
    return SphereHit(ray, sphere, Reach::Line, hit) && WriteRayHit(ray, hit, point, t);
}

bool TestLineSphere(const Ray& ray, const Sphere& sphere) {
    const Vec3 toCenter = sphere.center - ray.origin;
    const float s = Vec3::Dot(toCenter, ray.direction);
    return Vec3::Dot(toCenter, toCenter) - s * s <= sphere.radius * sphere.radius;
}

bool IntersectRaySphere(const Ray& ray, const Sphere& sphere, Vec3* point, float* t) {
    float hit;
    return SphereHit(ray, sphere, Reach::Ray, hit) && WriteRayHit(ray, hit, point, t);
}

bool TestRaySphere(const Ray& ray, const Sphere& sphere) {
    float hit;
    return SphereHit(ray, sphere, Reach::Ray, hit);
}

bool IntersectSegmentSphere(const Segment& segment, const Sphere& sphere, Vec3* point, float* t) {
    return IntersectAlongSegment(segment, point, t, [&](const Ray& ray, Vec3* p, float* hitT) {
        return IntersectRaySphere(ray, sphere, p, hitT);
    });
}

bool TestSegmentSphere(const Segment& segment, const Sphere& sphere) {
    float hit;
    // A start inside the sphere yields the exit distance, so it is the exit that must lie within
    // the segment.
    return SphereHit(Ray::FromSegment(segment), sphere, Reach::Ray, hit) && WithinSegmentLength(segment, hit);
}

bool TestSphereSphere(const Sphere& a, const Sphere& b) {
    const float reach = a.radius + b.radius;
    return Vec3::DistanceSquared(a.center, b.center) <= reach * reach;
}

bool IntersectSpherePlane(const Sphere& sphere, const Plane& plane, Vec3* center, float* radius, float* depth) {
    // Signed distance to the plane. Radius 5 and b = 3 give a circle of radius 4 and a depth of 2;
    // a plane that just touches gives radius 0.
    const float b = Vec3::Dot(plane.normal, sphere.center) + plane.d;
    const float r2 = sphere.radius * sphere.radius;
    if (b * b > r2) {
        return false;
    }
    if (depth) {
        *depth = sphere.radius - std::fabs(b);
    }
    *center = sphere.center - plane.normal * b;
    *radius = std::sqrt(r2 - b * b);
    return true;
}

bool TestSphereBox(const OrientedBox& box, const Sphere& sphere) {
    const Vec3 offset = sphere.center - box.center;
    int outside = 0;
    float excess = 0.0f;
    float excessSquared = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float e = std::fabs(Vec3::Dot(box.axis[i], offset)) - box.halfExtent[i];
        if (e > 0.0f) {
            ++outside;
            excess = e;
            excessSquared += e * e;
        }
    }
    if (outside == 0) {
        return true;
    }
    if (outside == 1) {
        return excess <= sphere.radius;
    }
    // Excesses of 3 and 4 on two axes sum to 25, so a radius of 5 just touches the edge.
    return excessSquared <= sphere.radius * sphere.radius;
}

bool ContactSphereBox(const OrientedBox& box, const Sphere& sphere, Vec3* normal, float* length, float* depth) {
    const Vec3 offset = sphere.center - box.center;
    float along[3];
    float excess[3];
    Vec3 signedAxis[3];
    int outsideAxes[3];
    int outside = 0;
    for (int i = 0; i < 3; ++i) {
        const float d = Vec3::Dot(box.axis[i], offset);
        along[i] = std::fabs(d);
        excess[i] = along[i] - box.halfExtent[i];
        signedAxis[i] = d < 0.0f ? -box.axis[i] : box.axis[i];
        if (along[i] > box.halfExtent[i]) {
            outsideAxes[outside++] = i;
        }
    }
    if (outside <= 1) {
        int k = 0;
        // With one axis outside, half extent 2, radius 1 and along 2.5 give length 2 and depth
        // -1.5; their sum, 0.5, is the overlap.
        if (outside == 1) {
            k = outsideAxes[0];
        } else {
            for (int i = 1; i < 3; ++i) {
                if (excess[i] < excess[k]) {
                    k = i;
                }
            }
        }
        *normal = signedAxis[k];
        *length = box.halfExtent[k];
        *depth = sphere.radius - along[k];
        return outside == 0 || excess[k] <= sphere.radius;
    }
    // At an edge or corner the normal is the diagonal of the outside axes, and length is about
    // 1.414 for two of them, 1.732 for three.
    Vec3 sum = {0, 0, 0};
    float excessSquared = 0.0f;
    for (int n = 0; n < outside; ++n) {
        sum += signedAxis[outsideAxes[n]];
        excessSquared += excess[outsideAxes[n]] * excess[outsideAxes[n]];
    }
    *length = sum.Length();
    *normal = sum * (1.0f / *length);
    *depth = std::sqrt(sphere.radius * sphere.radius - excessSquared) - *length;
    // The outputs are already written here, so they count only when the result is true.
    return excessSquared <= sphere.radius * sphere.radius;
}
