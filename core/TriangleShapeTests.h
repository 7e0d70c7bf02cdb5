#pragma once

#include "core/OrientedBox.h"
#include "core/Plane.h"
#include "core/Sphere.h"

// Triangles V0 V1 V2 against planes, circles, spheres, boxes and rectangles. Touching counts as
// overlap. Optional outputs may be null.

// True when the plane cuts the triangle (neither all three vertices in front nor all three not in
// front; a vertex on the plane is not in front). Otherwise writes whether all three are in front.
bool TestTrianglePlane(Vec3 v0, Vec3 v1, Vec3 v2, const Plane& plane, bool* allInFront = nullptr);
// A circle given by its center in the triangle's plane, against the triangle (separating axes: the
// edges' normals within the plane and the center-to-vertex directions).
bool TestCircleTriangle(Vec3 center, float radius, Vec3 v0, Vec3 v1, Vec3 v2);
// The circle where the sphere cuts the triangle's plane, against the triangle. depth (radius minus
// the distance of the center from the plane) is written whenever the sphere reaches the plane.
bool IntersectSphereTriangle(const Sphere& sphere, Vec3 v0, Vec3 v1, Vec3 v2, Vec3 normal, float* depth = nullptr);
// Separating axes in the box's frame; on overlap writes how deep the box reaches through the
// triangle's plane along its normal.
bool TestBoxTriangle(const OrientedBox& box, Vec3 v0, Vec3 v1, Vec3 v2, Vec3 normal, float* depth);
// In the x-y plane only. The third kind of axis is the edge directions themselves, not their
// perpendiculars, so some rectangles just beside a slanted edge are reported as overlapping.
bool TestRectTriangle2D(Vec3 min, Vec3 max, Vec3 v0, Vec3 v1, Vec3 v2);
