#pragma once

#include <cstdint>

// The pixel projection of Graphics::Begin2D in the device's own layout (translation in elements 12
// to 14): pixel (x, y) lands at the top-left corner of clip space, (x + width, y + height) at the
// bottom-right corner, and z = 0 at depth 0. No half-pixel offset.
void BuildPixelProjection(int32_t x, int32_t y, int32_t width, int32_t height, float out[16]);

// The 4x4 identity, sixteen floats.
extern const float IdentityMatrix[16];
