#pragma once

#include "core/Matrix4.h"
#include "core/Vec3.h"
#include "core/Viewport.h"

#include <cstdint>

// Mappings between world space and the pixels of the screen for picking and placing with the mouse.
// The projection matrix is taken as the device holds it and applied as M v like the view; the screen
// mappings below are written for that, which is why x runs from 1 - n.x.

// (x, y, depth) in pixels from the viewport's corner and depth 0..1; false, with out untouched,
// when the point's clip w is within 1e-5 of zero (on the camera plane).
bool ProjectToScreen(Vec3& out, const Matrix4& view, const Matrix4& projection, const Viewport& viewport, Vec3 p);
// The world point under screen (sx, sy). depth is used as the device z directly: the inverse of
// ProjectToScreen's depth d is 2 d - 1.
void UnprojectFromScreen(Vec3& out, const Matrix4& view, const Matrix4& projection, const Viewport& viewport, float sx,
                         float sy, float depth);

// The world point 12000 units along the view ray through the pixel (sx, sy) of a display of
// width by height, for the view matrix of the camera in use.
void ScreenToWorldRay(Vec3& out, const Matrix4& view, uint32_t width, uint32_t height, float sx, float sy);
