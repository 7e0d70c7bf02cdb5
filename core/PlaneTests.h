#pragma once

#include "core/Aabb.h"
#include "core/Plane.h"
#include "core/Ray.h"
#include "core/Segment.h"

// Lines, rays and segments against planes. Outputs go through pointers; the plane tests treat
// |normal.direction| <= GeometryEpsilon as parallel.

// t = -(normal.origin + d) / (normal.direction) for any t.
bool IntersectLinePlane(const Ray& ray, const Plane& plane, float* t);
// As the line test, accepting only t >= 0, and writes the point.
bool IntersectRayPlane(const Ray& ray, const Plane& plane, Vec3* point);
bool TestLinePlane(const Ray& ray, const Plane& plane);
// True, with the crossing written, when the segment crosses the plane between start and end (both
// included); false when it is parallel or the crossing lies beyond either end.
bool IntersectSegmentPlane(const Segment& segment, const Plane& plane, Vec3* point);
// Crossings of the segment with the faces of the box, in the face order -x, +x, -y, +y, -z, +z;
// at most two. Each crossing fills the next slot of points and of planes (both optional).
int IntersectSegmentBoxFaces(const Segment& segment, const Aabb& box, Vec3* points, Plane* planes);
