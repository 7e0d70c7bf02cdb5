#include "content/pictures/HeadingPlate.h"

#include "content/pictures/Painting.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// The menus centre the heading's initial (size 82) on (90, 65), where a capital's strokes stand a
// little lower, between y 42 and 100; the rest of the heading (size 40) has its top at y 23, its
// strokes between y 30 and 69. The band is centred on the rest's strokes; the tile frames the
// initial and ends above the profiles page's first row (y 128 from x 132, rounded at its ends).
constexpr float TileLeft = 6.0f, TileTop = 4.0f, TileRight = 174.0f, TileBottom = 130.0f, TileRadius = 14.0f;
constexpr float BandTop = 18.0f, BandBottom = 82.0f;
constexpr float Fillet = 8.0f;  // rounds the inner corners where the band leaves the tile
// The band fades out before the right edge of a 1024-pixel screen, so it ends alike on wider ones.
constexpr float FadeStart = 560.0f, FadeEnd = 960.0f;
constexpr float RimWidth = 3.0f;
constexpr float HairlineDepth = 7.0f;  // an inner line that follows the outline, as on an engraved plate

// The menus tint these pictures blue and half transparent, so their blue and alpha are what shows.
constexpr Colour Rim{0.5f, 0.72f, 1.0f, 1.0f};
constexpr Colour Hairline{0.45f, 0.65f, 1.0f, 1.0f};
constexpr Colour FillTop{0.1f, 0.16f, 0.38f, 0.95f};
constexpr Colour FillBottom{0.03f, 0.05f, 0.16f, 0.95f};

// Signed distance (negative inside) to a box with rounded corners.
float BoxDistance(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    const float qx = std::fabs(x - (x0 + x1) * 0.5f) - ((x1 - x0) * 0.5f - radius);
    const float qy = std::fabs(y - (y0 + y1) * 0.5f) - ((y1 - y0) * 0.5f - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The tile and the band joined into one shape, the band reaching past any picture's right edge.
float PlateDistance(float x, float y) {
    const float tile = BoxDistance(x, y, TileLeft, TileTop, TileRight, TileBottom, TileRadius);
    const float band = BoxDistance(x, y, (TileLeft + TileRight) * 0.5f, BandTop, 8192.0f, BandBottom, 0.0f);
    const float h = std::clamp(0.5f + 0.5f * (band - tile) / Fillet, 0.0f, 1.0f);
    return band + (tile - band) * h - Fillet * h * (1.0f - h);
}

float SmoothStep(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The plate's colour at a pixel centre: a dark fill that darkens downwards, the hairline, the rim.
Colour PlateColour(float x, float y) {
    const float distance = PlateDistance(x, y);
    const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
    const float fade = 1.0f - SmoothStep(FadeStart, FadeEnd, x);
    if (coverage * fade <= 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
    Colour colour = Mix(FillTop, FillBottom, std::clamp((y - TileTop) / (TileBottom - TileTop), 0.0f, 1.0f));
    colour = Mix(colour, Hairline, 0.5f * std::clamp(1.0f - std::fabs(distance + HairlineDepth), 0.0f, 1.0f));
    colour = Mix(colour, Rim, std::clamp(distance + RimWidth + 0.5f, 0.0f, 1.0f));
    colour.a *= coverage * fade;
    return Visible(colour);
}

// The plate's columns [from, to) in a picture of the given size; the rest stays transparent.
Image PlateColumns(int width, int height, int from, int to) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = from; x < to; ++x) {
            const Colour colour = PlateColour(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (colour.a > 0.0f) image.Set(x, y, colour);
        }
    }
    return image;
}

constexpr int Cut = static_cast<int>(TileRight);  // the banner's first column

}  // namespace

Image HeadingTile() { return PlateColumns(256, 256, 0, Cut); }

Image HeadingBanner() { return PlateColumns(1024, 128, Cut, 1024); }

}  // namespace content
