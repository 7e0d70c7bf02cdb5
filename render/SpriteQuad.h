#pragma once

#include "render/PackedColor.h"

// The corners of a sprite quad in the order it is drawn as a fan: top-left, top-right,
// bottom-right, bottom-left (texture coordinates (0, 0), (1, 0), (1, 1), (0, 1)).
struct SpriteQuad {
    float x[4];
    float y[4];
};

// The offset that puts pixel-aligned sprites on pixel centres under the Direct3D 9 rules.
constexpr float SpritePixelOffset = 0.005f;

// Stretched from (x1, y1) to (x2, y2), both moved by the pixel offset; a reversed pair mirrors.
SpriteQuad RectQuad(float x1, float y1, float x2, float y2);
// Half sizes hx, hy about the centre, turned by the angle in radians (x' = cos x - sin y,
// y' = cos y + sin x; no trigonometry for exactly 0); no pixel offset.
SpriteQuad RotatedQuad(float centreX, float centreY, float angle, float halfWidth, float halfHeight);
// Opaque white with alpha = the argument clamped to 0..1, times 255, rounded down.
PackedColor AlphaWhite(float alpha);
// Each of the four channels the sum of the corners' channels divided by 4, rounded down.
PackedColor AverageColour(PackedColor a, PackedColor b, PackedColor c, PackedColor d);
