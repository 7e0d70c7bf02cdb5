/*
 * Intersects lines, rays and segments with a single triangle, all through one routine that solves
 * for the distance t and the weights u and v. The callers differ in what they add: a line accepts
 * any t, a ray needs t >= 0, and a segment also limits its length. The Triangle methods here build
 * on the same line test and on point-to-line distances.
 */
#include "core/TriangleTests.h"

#include "core/RayHit.h"
#include "core/Triangle.h"

#include <cmath>

namespace {

struct Hit {
    float t, u, v;
};

// Moller-Trumbore; with computeT false the distance along the ray is not computed.
bool MollerTrumbore(const Ray& ray, Vec3 v0, Vec3 v1, Vec3 v2, bool computeT, Hit& hit) {
    const Vec3 e1 = v1 - v0;
    const Vec3 e2 = v2 - v0;
    const Vec3 p = Vec3::Cross(ray.direction, e2);
    const float det = Vec3::Dot(e1, p);
    // det keeps its sign, so both faces can be hit; only a near-zero value is rejected, before the
    // divisions below.
    if (std::fabs(det) < 1e-5f) {
        return false;
    }
    const Vec3 toOrigin = ray.origin - v0;
    hit.u = Vec3::Dot(toOrigin, p) / det;
    if (hit.u < 0.0f || hit.u > 1.0f) {
        return false;
    }
    const Vec3 q = Vec3::Cross(toOrigin, e1);
    hit.v = Vec3::Dot(ray.direction, q) / det;
    // u + v > 1 lies beyond the edge V1V2. For V0 = (0, 0, 0), V1 = (1, 0, 0), V2 = (0, 1, 0) and
    // a ray from (0.25, 0.25, 1) along (0, 0, -1), det is 1, u and v are 0.25 and t is 1.
    if (hit.v < 0.0f || hit.u + hit.v > 1.0f) {
        return false;
    }
    // Without computeT, hit.t stays unset and must not be read.
    if (computeT) {
        hit.t = Vec3::Dot(e2, q) / det;
    }
    return true;
}

}  // namespace

bool IntersectLineTriangle(const Ray& ray, Vec3 v0, Vec3 v1, Vec3 v2, Vec3* point) {
    Hit hit;
    return MollerTrumbore(ray, v0, v1, v2, true, hit) && WriteRayHit(ray, hit.t, point, nullptr);
}

bool TestLineTriangle(const Ray& ray, Vec3 v0, Vec3 v1, Vec3 v2) {
    Hit hit;
    return MollerTrumbore(ray, v0, v1, v2, false, hit);
}

bool IntersectLineTriangleUV(const Ray& ray, Vec3 v0, Vec3 v1, Vec3 v2, float* u, float* v, float* t) {
    Hit hit;
    if (!MollerTrumbore(ray, v0, v1, v2, true, hit)) {
        return false;
    }
    *u = hit.u;
    *v = hit.v;
    if (t) {
        *t = hit.t;
    }
    return true;
}

bool IntersectRayTriangle(const Ray& ray, Vec3 v0, Vec3 v1, Vec3 v2, Vec3* point, float* t) {
    Hit hit;
    // The sign check comes before the write, so a hit behind the origin leaves point and t
    // untouched.
    return MollerTrumbore(ray, v0, v1, v2, true, hit) && hit.t >= 0.0f && WriteRayHit(ray, hit.t, point, t);
}

bool TestRayTriangle(const Ray& ray, Vec3 v0, Vec3 v1, Vec3 v2) {
    Hit hit;
    return MollerTrumbore(ray, v0, v1, v2, true, hit) && hit.t >= 0.0f;
}

bool IntersectSegmentTriangle(const Segment& segment, Vec3 v0, Vec3 v1, Vec3 v2, Vec3* point, float* t) {
    return IntersectAlongSegment(segment, point, t, [&](const Ray& ray, Vec3* p, float* hitT) {
        return IntersectRayTriangle(ray, v0, v1, v2, p, hitT);
    });
}

bool TestSegmentTriangle(const Segment& segment, Vec3 v0, Vec3 v1, Vec3 v2) {
    Hit hit;
    return MollerTrumbore(Ray::FromSegment(segment), v0, v1, v2, true, hit) && hit.t >= 0.0f &&
           WithinSegmentLength(segment, hit.t);
}

void Triangle::ComputeNormal(Triangle& triangle) {
    const Vec3* v = triangle.vertex;
    triangle.normal = Vec3::Cross(v[1] - v[0], v[2] - v[0]).Normalized();
}

// Each weight belongs to the vertex opposite its edge: at V0 the distances to V2V0 and V0V1 are 0,
// giving (1, 0, 0).
Vec3 Triangle::EdgeDistanceWeights(const Triangle& triangle, Vec3 p) {
    const Vec3* v = triangle.vertex;
    const float w0 = DistancePointLine(p, Ray::FromSegment({v[1], v[2]}));
    const float w1 = DistancePointLine(p, Ray::FromSegment({v[2], v[0]}));
    const float w2 = DistancePointLine(p, Ray::FromSegment({v[0], v[1]}));
    const float sum = w0 + w1 + w2;
    return {w0 / sum, w1 / sum, w2 / sum};
}

// The line runs through p along the stored normal, so ComputeNormal must have run since the
// vertices last changed. The line test ignores t, so p may lie on either side.
bool Triangle::ContainsProjection(const Triangle& triangle, Vec3 p) {
    const Ray line = {p - triangle.normal, triangle.normal};
    return TestLineTriangle(line, triangle.vertex[0], triangle.vertex[1], triangle.vertex[2]);
}
