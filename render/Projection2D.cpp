/*
 * Builds the orthographic matrix that maps a pixel rectangle to clip space.
 */
#include "render/Projection2D.h"

const float IdentityMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void BuildPixelProjection(int32_t x, int32_t y, int32_t width, int32_t height, float out[16]) {
    // The far edges are unsigned sums, as the device's pixel rectangle is.
    const float left = static_cast<float>(x);
    const float top = static_cast<float>(y);
    // Unsigned wrap still gives the right edge for a negative origin: x = -10 with width 100
    // yields 90.
    const float right = static_cast<float>(static_cast<uint32_t>(x) + static_cast<uint32_t>(width));
    const float bottom = static_cast<float>(static_cast<uint32_t>(y) + static_cast<uint32_t>(height));
    for (int i = 0; i < 16; ++i) out[i] = 0.0f;
    out[0] = 2.0f / (right - left);
    // Top minus bottom is negative, which turns downward pixel y into upward clip y.
    out[5] = 2.0f / (top - bottom);
    out[10] = -1.0f;
    out[12] = -(left + right) / (right - left);
    out[13] = -(top + bottom) / (top - bottom);
    out[14] = -0.0f;
    out[15] = 1.0f;
}
