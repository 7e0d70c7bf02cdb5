#pragma once

#include "core/IndexedTriangles.h"
#include "core/Triangle.h"

#include <vector>

// The triangles as one indexed mesh: corners within 0.00001 of an earlier point (in each axis) share
// that point; one normal per triangle, as given.
IndexedTriangles WeldLandTriangles(const std::vector<Triangle>& triangles);
