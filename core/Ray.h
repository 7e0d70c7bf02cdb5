#pragma once

#include "core/Segment.h"
#include "core/Vec3.h"

// A ray: tests use the stored direction as it is. Line tests accept any parameter t, Ray tests
// t >= 0, Segment tests t up to the segment's length (a distance, the direction being unit).
struct Ray {
    Vec3 origin;
    Vec3 direction;

    // Origin at the start, unit direction toward the end (a zero-length segment is not checked).
    static Ray FromSegment(const Segment& segment);
    // True when p lies on the ray at a parameter of at least 1e-5, the three per-axis parameters
    // agreeing within 1e-5; writes that parameter to t when given.
    static bool ContainsPoint(const Ray& ray, Vec3 p, float* t = nullptr);
};

// Distance of p from the infinite line through the ray.
float DistancePointLine(Vec3 p, const Ray& ray);
