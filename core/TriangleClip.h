#pragma once

#include "core/Aabb.h"
#include "core/Plane.h"
#include "core/Triangle.h"

#include <vector>

// Keeps the part of the triangle in front of the plane (normal.v + d > 0; a vertex on the plane
// counts as behind) as 0, 1 or 2 triangles in out, winding kept. A whole triangle is copied with its
// normal; pieces carry the source triangle's normal, which their plane shares.
int ClipTriangleByPlane(const Triangle& triangle, const Plane& plane, Triangle out[2]);

// True at once, with pieces left empty, when all three vertices lie in the box (inclusive): the
// triangle needs no clipping. Without pieces: a quick overlap estimate (a vertex inside, or a box
// corner that projects into the triangle). With pieces: the parts strictly inside the box; false
// when nothing remains.
bool ClipTriangleToBox(const Triangle& triangle, const Aabb& box, std::vector<Triangle>* pieces = nullptr);
