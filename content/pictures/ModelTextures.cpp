/*
 * Paints a 256 x 256 atlas in one pass: the region a pixel centre falls in picks its colour and
 * its height, with one noise field shared by the whole picture. The colour image is written as it
 * stands, while the height image serves only as the source of the normal map. Both images must be
 * complete before the writes at the end, since a normal depends on neighbouring pixels.
 */
#include "content/pictures/ModelTextures.h"

#include "content/Output.h"
#include "content/Random.h"
#include "content/pictures/Noise.h"
#include "content/pictures/Painting.h"
#include "content/pictures/Png.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr int AtlasSize = 256;

// Half-open on both axes, so a point on a shared edge belongs to the region that starts there and
// never to two.
bool Inside(const UvRect& r, float u, float v) { return u >= r.u0 && u < r.u1 && v >= r.v0 && v < r.v1; }

// Local coordinates 0..1 inside a region.
float LocalU(const UvRect& r, float u) { return (u - r.u0) / (r.u1 - r.u0); }

float LocalV(const UvRect& r, float v) { return (v - r.v0) / (r.v1 - r.v0); }

}  // namespace

void WriteAtlasTexture(Output& output, const std::string& gamePath, const AtlasColours& colours) {
    const TileNoise noise(Random(gamePath).Next(), 16);
    Image colour(AtlasSize, AtlasSize);
    Image height(AtlasSize, AtlasSize);
    for (int y = 0; y < AtlasSize; ++y) {
        for (int x = 0; x < AtlasSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / AtlasSize;
            const float v = (static_cast<float>(y) + 0.5f) / AtlasSize;
            const float n = noise.Fractal(u * 16.0f, v * 16.0f, 3);
            Colour c = colours.fabric;
            // Skin, glass and stripe keep this height, so the normal map is flat inside them.
            float h = 0.5f;
            if (Inside(Atlas::Armour, u, v)) {
                // Plates with panel seams every quarter of the region and a little wear.
                const float lu = LocalU(Atlas::Armour, u) * 4.0f;
                const float lv = LocalV(Atlas::Armour, v) * 4.0f;
                // Distance to the nearest whole number on either axis. A panel is 32 pixels wide,
                // so pixel centres 0.5 and 1.5 pixels away give 0.016 and 0.047, and the groove
                // takes one pixel on each side of a seam.
                const float seam = std::min(std::fabs(lu - std::round(lu)), std::fabs(lv - std::round(lv)));
                h = seam < 0.04f ? 0.2f : 0.7f;
                c = Scaled(colours.armour, (seam < 0.04f ? 0.6f : 1.0f) * (0.85f + 0.3f * n));
            } else if (Inside(Atlas::Fabric, u, v)) {
                const float weave =
                    0.5f + 0.5f * std::sin(static_cast<float>(x) * 1.6f) * std::sin(static_cast<float>(y) * 1.6f);
                h = 0.4f + 0.2f * weave;
                c = Scaled(colours.fabric, 0.75f + 0.45f * n + 0.08f * weave);
            } else if (Inside(Atlas::Skin, u, v)) {
                c = Scaled(colours.skin, 0.9f + 0.2f * n);
            } else if (Inside(Atlas::Glass, u, v)) {
                const float shine = 1.0f - LocalV(Atlas::Glass, v);
                c = Mix(colours.glass, {1.0f, 1.0f, 1.0f, 1.0f}, shine * shine * 0.6f);
            } else if (Inside(Atlas::Leather, u, v)) {
                h = 0.3f + 0.4f * n;
                c = Scaled(colours.leather, 0.7f + 0.5f * n);
            } else {
                const float band = LocalV(Atlas::Stripe, v);
                c = band > 0.3f && band < 0.7f ? colours.stripe : Scaled(colours.armour, 0.8f);
            }
            c.a = 1.0f;
            colour.Set(x, y, c);
            height.Set(x, y, {h, h, h, 1.0f});
        }
    }
    WritePng(output, gamePath, colour, 3);
    // Cuts at the last dot: gun.png gives gun_norm.png.
    const std::string normalPath = gamePath.substr(0, gamePath.rfind('.')) + "_norm.png";
    WritePng(output, normalPath, NormalMapFromHeight(height, 4.0f), 3);
}

}  // namespace content
