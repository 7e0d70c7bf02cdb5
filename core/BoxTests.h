#pragma once

#include "core/Aabb.h"
#include "core/OrientedBox.h"
#include "core/Plane.h"
#include "core/Ray.h"
#include "core/Segment.h"

// Lines, rays and segments against oriented boxes (slab test), and boxes against boxes and planes.
// A ray starting inside a box reports its exit point. Touching counts as overlap throughout.

bool IntersectLineBox(const Ray& ray, const OrientedBox& box, Vec3* point, float* t = nullptr);
bool TestLineBox(const Ray& ray, const OrientedBox& box);
bool IntersectRayBox(const Ray& ray, const OrientedBox& box, Vec3* point, float* t = nullptr);
bool TestRayBox(const Ray& ray, const OrientedBox& box);
bool IntersectSegmentBox(const Segment& segment, const OrientedBox& box, Vec3* point, float* t = nullptr);
bool TestSegmentBox(const Segment& segment, const OrientedBox& box);
// Separating axes; boxes with a nearly parallel pair of axes are taken as overlapping once the
// six face axes find no separation.
bool TestBoxBox(const OrientedBox& a, const OrientedBox& b);
bool TestBoxPlane(const OrientedBox& box, const Plane& plane);
// The plane given in the box's own frame (box centred at the origin, axes x, y, z).
bool TestBoxPlaneLocal(const OrientedBox& box, const Plane& plane);
bool TestAabbAabb(const Aabb& a, const Aabb& b);
