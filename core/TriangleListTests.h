#pragma once

#include "core/IndexedTriangles.h"
#include "core/Ray.h"
#include "core/Segment.h"

#include <cstdint>
#include <vector>

// Lines, rays and segments against the triangles of a mesh. Each reports the first triangle that
// passes in walking order, not the nearest, and writes its number when asked. The "List" forms walk
// the given index offsets (3k names triangle k); the others walk every triangle. With
// skipBackFaces, triangles seen from behind or edge-on (normal.direction > -1e-5, with end - start
// as the direction of a segment) are not tested. Optional outputs may be null.

bool IntersectLineTriangleList(const Ray& ray, const IndexedTriangles& mesh, Vec3* point,
                               const std::vector<int32_t>& list, int* triangle = nullptr);
bool IntersectRayTriangleList(const Ray& ray, const IndexedTriangles& mesh, Vec3* point,
                              const std::vector<int32_t>& list, int* triangle = nullptr, bool skipBackFaces = false);
bool IntersectSegmentTriangleList(const Segment& segment, const IndexedTriangles& mesh, Vec3* point,
                                  const std::vector<int32_t>& list, int* triangle = nullptr,
                                  bool skipBackFaces = false);
bool IntersectRayTriangles(const Ray& ray, const IndexedTriangles& mesh, Vec3* point, float* t = nullptr,
                           int* triangle = nullptr, bool skipBackFaces = false);
// Only hits at t >= 0, as TestRayTriangle.
bool TestRayTriangles(const Ray& ray, const IndexedTriangles& mesh, bool skipBackFaces = false);
bool IntersectSegmentTriangles(const Segment& segment, const IndexedTriangles& mesh, Vec3* point, float* t = nullptr,
                               int* triangle = nullptr, bool skipBackFaces = false);
bool TestSegmentTriangles(const Segment& segment, const IndexedTriangles& mesh, bool skipBackFaces = false);
