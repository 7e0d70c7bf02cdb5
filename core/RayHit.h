#pragma once

#include "core/Ray.h"
#include "core/Segment.h"

// Shared outputs of the Line, Ray and Segment forms of the intersection tests.

// How far a test reaches along its ray: both ways (Line) or only ahead of the origin (Ray).
enum class Reach { Line, Ray };

// Writes the point at parameter hitT and, when asked, hitT itself. Always true.
inline bool WriteRayHit(const Ray& ray, float hitT, Vec3* point, float* t) {
    *point = ray.origin + ray.direction * hitT;
    if (t) {
        *t = hitT;
    }
    return true;
}

// True when the distance hitT along the segment's unit ray is within the segment's length.
inline bool WithinSegmentLength(const Segment& segment, float hitT) {
    const Vec3 delta = segment.end - segment.start;
    return hitT * hitT <= Vec3::Dot(delta, delta);
}

// The Segment form of a ray test rayTest(ray, point, t): the ray test writes the point before the
// length is checked, so a hit beyond the end returns false with the point already written.
template <typename RayTest>
bool IntersectAlongSegment(const Segment& segment, Vec3* point, float* t, RayTest rayTest) {
    float hitT;
    if (!rayTest(Ray::FromSegment(segment), point, &hitT) || !WithinSegmentLength(segment, hitT)) {
        return false;
    }
    if (t) {
        *t = hitT;
    }
    return true;
}
