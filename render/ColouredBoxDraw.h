#pragma once

#include "core/Matrix4.h"
#include "core/Vec3.h"

// Draws the debug box (ColouredBoxVertices) at once in immediate mode, with no texture on stage 0
// and counter-clockwise culling.
void DrawColouredBox(Vec3 origin, float size, const Matrix4& m);
