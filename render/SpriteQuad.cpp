/*
 * Computes corner positions and packed colours for sprites from plain numbers, without touching
 * the device.
 */
#include "render/SpriteQuad.h"

#include <cmath>

SpriteQuad RectQuad(float x1, float y1, float x2, float y2) {
    x1 += SpritePixelOffset;
    y1 += SpritePixelOffset;
    x2 += SpritePixelOffset;
    y2 += SpritePixelOffset;
    return {{x1, x2, x2, x1}, {y1, y1, y2, y2}};
}

SpriteQuad RotatedQuad(float centreX, float centreY, float angle, float halfWidth, float halfHeight) {
    const float cornerX[4] = {-halfWidth, halfWidth, halfWidth, -halfWidth};
    const float cornerY[4] = {-halfHeight, -halfHeight, halfHeight, halfHeight};
    const float c = angle == 0.0f ? 1.0f : std::cos(angle);
    const float s = angle == 0.0f ? 0.0f : std::sin(angle);
    SpriteQuad quad;
    for (int i = 0; i < 4; ++i) {
        // With y growing downwards a positive angle turns clockwise on screen: half sizes 10 and 5
        // at a quarter turn take the top-left offset (-10, -5) to about (5, -10).
        quad.x[i] = c * cornerX[i] - s * cornerY[i] + centreX;
        quad.y[i] = c * cornerY[i] + s * cornerX[i] + centreY;
    }
    return quad;
}

PackedColor AlphaWhite(float alpha) {
    const float clamped = alpha < 0.0f ? 0.0f : alpha > 1.0f ? 1.0f : alpha;
    // The factor is 255 shifted up by 24 bits, so the alpha lands in the top byte and the mask
    // drops its fraction: 0.5 gives 0x7F800000, then 0x7FFFFFFF with the white added.
    const auto top = static_cast<uint32_t>(static_cast<double>(clamped) * 4278190080.0);
    return (top & 0xFF000000u) | 0x00FFFFFFu;
}

PackedColor AverageColour(PackedColor a, PackedColor b, PackedColor c, PackedColor d) {
    PackedColor average = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // Adding before dividing keeps the remainders: 255, 255, 255 and 254 give 1019 / 4 = 254.
        // The quotient never exceeds 255, so no channel spills into the next.
        const uint32_t sum = (a >> shift & 0xFF) + (b >> shift & 0xFF) + (c >> shift & 0xFF) + (d >> shift & 0xFF);
        average |= (sum / 4) << shift;
    }
    return average;
}
