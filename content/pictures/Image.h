#pragma once

#include <cstdint>
#include <vector>

namespace content {

// A colour with straight (not premultiplied) alpha, channels 0..1.
struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

Colour Mix(const Colour& from, const Colour& to, float t);
Colour Scaled(const Colour& colour, float factor);  // rgb scaled, alpha kept

// A float RGBA picture that the texture generators paint into, rows top to bottom.
class Image {
public:
    Image(int width, int height, Colour fill = {0.0f, 0.0f, 0.0f, 0.0f});

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    Colour Get(int x, int y) const;                             // clamped to the edges
    void Set(int x, int y, const Colour& c);                    // ignored outside
    void Blend(int x, int y, const Colour& c, float coverage);  // "over" with c.a x coverage

    // Anti-aliased shapes in pixel coordinates (pixel centres at +0.5).
    void FillCircle(float cx, float cy, float radius, const Colour& c);
    void Ring(float cx, float cy, float radius, float thickness, const Colour& c);
    void Line(float x0, float y0, float x1, float y1, float thickness, const Colour& c);
    void FillRect(float x0, float y0, float x1, float y1, const Colour& c);
    void RoundedRect(float x0, float y0, float x1, float y1, float radius, const Colour& c);
    // Covers pixels whose centres lie inside the triangle (either winding), without smoothing.
    void FillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, const Colour& c);

    // 8-bit bytes with 1 (grey), 3 (RGB) or 4 (RGBA) channels, rows top to bottom.
    std::vector<std::uint8_t> Bytes(int channels) const;

private:
    template <typename Distance>
    void FillByDistance(float x0, float y0, float x1, float y1, const Colour& c, Distance distance);

    int m_width;
    int m_height;
    std::vector<Colour> m_pixels;
};

}  // namespace content
