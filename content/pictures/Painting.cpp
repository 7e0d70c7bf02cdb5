/*
 * Works pixel by pixel on colours and pictures: height differences become encoded surface
 * directions, a callback fills a picture, and dark colours are lifted to a minimum. The functions
 * share no state.
 */
#include "content/pictures/Painting.h"

#include <algorithm>
#include <cmath>

namespace content {

Image NormalMapFromHeight(const Image& height, float strength) {
    const int w = height.Width();
    const int h = height.Height();
    Image normals(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = height.Get((x + 1) % w, y).r - height.Get((x + w - 1) % w, y).r;
            const float dy = height.Get(x, (y + 1) % h).r - height.Get(x, (y + h - 1) % h).r;
            float nx = -dx * strength;
            // Rows run downwards while the map's y points up, so the sign is the opposite of the
            // one for nx.
            float ny = dy * strength;
            // With z at 1 the length is at least 1, so the division is defined on flat ground too,
            // which becomes 0.5, 0.5, 1.
            float nz = 1.0f;
            const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
            nx /= length;
            ny /= length;
            nz /= length;
            normals.Set(x, y, {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, nz * 0.5f + 0.5f, 1.0f});
        }
    }
    return normals;
}

void Paint(Image& image, const std::function<Colour(float u, float v)>& shader) {
    const float w = static_cast<float>(image.Width());
    const float h = static_cast<float>(image.Height());
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            image.Set(x, y, shader((static_cast<float>(x) + 0.5f) / w, (static_cast<float>(y) + 0.5f) / h));
        }
    }
}

Colour Visible(const Colour& c) { return {std::max(c.r, 0.03f), std::max(c.g, 0.03f), std::max(c.b, 0.03f), c.a}; }

}  // namespace content
