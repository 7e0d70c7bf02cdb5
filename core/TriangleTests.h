#pragma once

#include "core/Ray.h"
#include "core/Segment.h"

// Lines, rays and segments against one triangle V0 V1 V2 (Moller-Trumbore). Edges and vertices
// count as inside; a direction parallel to the triangle's plane (|det| < 1e-5) never hits, even
// in the plane. Optional outputs may be null.

bool IntersectLineTriangle(const Ray& ray, Vec3 v0, Vec3 v1, Vec3 v2, Vec3* point);
bool TestLineTriangle(const Ray& ray, Vec3 v0, Vec3 v1, Vec3 v2);
// Writes the barycentric pair (u, v) of the hit: point = V0 + u (V1 - V0) + v (V2 - V0).
bool IntersectLineTriangleUV(const Ray& ray, Vec3 v0, Vec3 v1, Vec3 v2, float* u, float* v, float* t = nullptr);
bool IntersectRayTriangle(const Ray& ray, Vec3 v0, Vec3 v1, Vec3 v2, Vec3* point, float* t = nullptr);
// Hits behind the origin (t < 0) do not count, as with IntersectRayTriangle.
bool TestRayTriangle(const Ray& ray, Vec3 v0, Vec3 v1, Vec3 v2);
// The point is written before the length check, as with the other segment tests.
bool IntersectSegmentTriangle(const Segment& segment, Vec3 v0, Vec3 v1, Vec3 v2, Vec3* point, float* t = nullptr);
bool TestSegmentTriangle(const Segment& segment, Vec3 v0, Vec3 v1, Vec3 v2);
