/*
 * Keeps a picture as one row-major array of float colours and paints shapes into it. The circle,
 * ring, line and rectangle methods each hand a signed distance function to FillByDistance, which
 * turns distance into coverage and passes covered pixels to Blend. The triangle instead tests
 * pixel centres and overwrites them through Set. Order matters, since later shapes composite over
 * or replace earlier ones. Channels stay unclamped floats until Bytes converts the array to 8
 * bits.
 */
#include "content/pictures/Image.h"

#include <algorithm>
#include <cmath>

namespace content {

// t is not clamped, so values outside 0..1 extrapolate. Alpha is interpolated like the other
// channels and does not weight them.
Colour Mix(const Colour& from, const Colour& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Colour Scaled(const Colour& colour, float factor) {
    return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a};
}

// The width is widened before the multiplication, so the pixel count is computed in size_t and not
// in int.
Image::Image(int width, int height, Colour fill)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height, fill) {}

Colour Image::Get(int x, int y) const {
    // Needs at least one pixel each way, because std::clamp requires an upper bound no lower than
    // its lower one.
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

void Image::Set(int x, int y, const Colour& c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    m_pixels[static_cast<size_t>(y) * m_width + x] = c;
}

void Image::Blend(int x, int y, const Colour& c, float coverage) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    Colour& dst = m_pixels[static_cast<size_t>(y) * m_width + x];
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    // For c.a x coverage = 0.5 over a pixel of alpha 0.5, outA is 0.75 and keep is 0.25, so the
    // new colour weighs two thirds.
    const float outA = a + dst.a * (1.0f - a);
    // Both layers are fully transparent here; returning early avoids dividing by zero below.
    if (outA <= 0.0f) {
        dst = {0.0f, 0.0f, 0.0f, 0.0f};
        return;
    }
    const float keep = dst.a * (1.0f - a);
    // The sums are weighted by alpha, so dividing by outA brings them back to straight alpha.
    dst.r = (c.r * a + dst.r * keep) / outA;
    dst.g = (c.g * a + dst.g * keep) / outA;
    dst.b = (c.b * a + dst.b * keep) / outA;
    dst.a = outA;
}

// Paints every pixel of the box whose signed distance (negative inside) is below half a pixel,
// with coverage falling off linearly over one pixel for smooth edges.
template <typename Distance>
void Image::FillByDistance(float x0, float y0, float x1, float y1, const Colour& c, Distance distance) {
    // The extra pixel on each side leaves room for the smoothed edge, and the limits cut the box
    // to the picture. A shape wholly outside gives an empty range.
    const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int right = std::min(m_width - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int bottom = std::min(m_height - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // An edge through the pixel's centre (d = 0) gives 0.5; half a pixel further in gives
            // 1, half a pixel further out gives 0.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0.0f) {
                Blend(x, y, c, coverage);
            }
        }
    }
}

void Image::FillCircle(float cx, float cy, float radius, const Colour& c) {
    FillByDistance(cx - radius, cy - radius, cx + radius, cy + radius, c,
                   [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; });
}

// The radius runs to the middle of the stroke: radius 9 with thickness 2 covers distances 8 to 10.
void Image::Ring(float cx, float cy, float radius, float thickness, const Colour& c) {
    const float outer = radius + thickness * 0.5f;
    FillByDistance(cx - outer, cy - outer, cx + outer, cy + outer, c,
                   [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - radius) - thickness * 0.5f; });
}

void Image::Line(float x0, float y0, float x1, float y1, float thickness, const Colour& c) {
    const float half = thickness * 0.5f;
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    // The floor keeps the division below defined when both ends coincide; the line then becomes a
    // round dot.
    const float lengthSquared = std::max(dx * dx + dy * dy, 1e-6f);
    FillByDistance(std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half, std::max(y0, y1) + half,
                   c, [=](float x, float y) {
                       // The nearest point on the segment, held between its ends, which is what
                       // makes the line's ends round.
                       const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / lengthSquared, 0.0f, 1.0f);
                       return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - half;
                   });
}

void Image::FillRect(float x0, float y0, float x1, float y1, const Colour& c) { RoundedRect(x0, y0, x1, y1, 0.0f, c); }

// The corners are arcs around an inner box with half sizes hx and hy. A radius of half the height
// gives fully round ends, and 0 gives a plain rectangle.
void Image::RoundedRect(float x0, float y0, float x1, float y1, float radius, const Colour& c) {
    const float cx = (x0 + x1) * 0.5f;
    const float cy = (y0 + y1) * 0.5f;
    const float hx = (x1 - x0) * 0.5f - radius;
    const float hy = (y1 - y0) * 0.5f - radius;
    FillByDistance(x0, y0, x1, y1, c, [=](float x, float y) {
        const float qx = std::fabs(x - cx) - hx;
        const float qy = std::fabs(y - cy) - hy;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        // The first term measures distance beyond the inner box, the second depth within it; at
        // most one of them is non-zero.
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    });
}

void Image::FillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, const Colour& c) {
    // Twice the signed area. Dividing the weights by it cancels the sign, so either winding works;
    // a degenerate triangle is dropped before that division.
    const float area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    if (std::fabs(area) < 1e-6f) {
        return;
    }
    const int left = std::max(0, static_cast<int>(std::floor(std::min({x0, x1, x2}))));
    const int right = std::min(m_width - 1, static_cast<int>(std::ceil(std::max({x0, x1, x2}))));
    const int top = std::max(0, static_cast<int>(std::floor(std::min({y0, y1, y2}))));
    const int bottom = std::min(m_height - 1, static_cast<int>(std::ceil(std::max({y0, y1, y2}))));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float w0 = ((x1 - px) * (y2 - py) - (x2 - px) * (y1 - py)) / area;
            const float w1 = ((x2 - px) * (y0 - py) - (x0 - px) * (y2 - py)) / area;
            // The third weight is 1 - w0 - w1, so this checks all three. Edges count as inside,
            // and Set replaces the pixel, alpha included.
            if (w0 >= 0.0f && w1 >= 0.0f && w0 + w1 <= 1.0f) {
                Set(x, y, c);
            }
        }
    }
}

std::vector<std::uint8_t> Image::Bytes(int channels) const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(m_pixels.size() * static_cast<size_t>(channels));
    // Clamps before scaling, so overbright channels become 255 instead of wrapping round; 0.5
    // becomes 128.
    auto toByte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (const Colour& c : m_pixels) {
        // Grey is the plain average of the three channels, and alpha is dropped.
        if (channels == 1) {
            bytes.push_back(toByte((c.r + c.g + c.b) / 3.0f));
            continue;
        }
        bytes.push_back(toByte(c.r));
        bytes.push_back(toByte(c.g));
        bytes.push_back(toByte(c.b));
        if (channels == 4) {
            bytes.push_back(toByte(c.a));
        }
    }
    return bytes;
}

}  // namespace content
