#pragma once

#include "core/Vec3.h"

// Debug views of collision triangles in world space: the world matrix is identity and texture
// stage 0 is cleared. Each triangle is filled in translucent yellow, its vertices raised by lift
// along the normal so that it shows above the surface it lies on, and with showNormal a cyan line
// runs from its centroid to the centroid plus the normal.
void BeginNormalTriangles();
void DrawNormalTriangle(Vec3 v0, Vec3 v1, Vec3 v2, Vec3 normal, float lift, bool showNormal);
