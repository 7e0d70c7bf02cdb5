#pragma once

#include "core/Matrix4.h"
#include "core/Vec3.h"

#include <array>

// The debug box: corner k is origin plus the images of the unit axes under m (translation
// included) scaled by size, X for bit 0 of k, Y for bit 1, Z for bit 2; its colour is red, green
// or blue by k in turn.
struct ColouredVertex {
    Vec3 colour;
    Vec3 position;
};

// The six faces as twelve triangles, three vertices each.
std::array<ColouredVertex, 36> ColouredBoxVertices(Vec3 origin, float size, const Matrix4& m);
