#pragma once

#include "core/Triangle.h"

#include <vector>

// Follows the point cloud from point 0 to point 1 and onward, always to the point that continues
// the current direction with the smallest turn, until it comes back to a point already visited;
// the closed loop found is cut into a fan of triangles appended to triangles (normals computed).
// True when the loop gave one triangle per point beyond the first two.
bool TriangulateLoop(const std::vector<Vec3>& points, std::vector<Triangle>& triangles);
