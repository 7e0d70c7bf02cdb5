#pragma once

#include "core/Segment.h"
#include "core/Triangle.h"

// Moller's interval-overlap tests of triangle V0 V1 V2 (plane normal n1) against U0 U1 U2 (n2).
// The planes come from the given normals; distances below 1e-5 count as on the plane. Coplanar
// triangles are tested in the coordinate plane that n1 faces most.
bool TestTriangleTriangle(Vec3 v0, Vec3 v1, Vec3 v2, Vec3 n1, Vec3 u0, Vec3 u1, Vec3 u2, Vec3 n2);
// As TestTriangleTriangle; on a hit writes the segment where the two triangles overlap, except for
// coplanar triangles, which set coplanar instead.
bool IntersectTriangleTriangle(Vec3 v0, Vec3 v1, Vec3 v2, Vec3 n1, Vec3 u0, Vec3 u1, Vec3 u2, Vec3 n2, Segment* segment,
                               bool* coplanar);
// Edges of each triangle against the other (edges 0->2, 1->0, 2->1, of a then of b). Without points:
// true at the first crossing. With points: true at the second crossing, both written.
bool IntersectTriangleEdges(const Triangle& a, const Triangle& b, Vec3* points = nullptr);
