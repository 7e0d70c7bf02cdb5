// Particle images (soft shapes with alpha) and the textures of the sky, water, grass tufts,
// tree billboards and the post effect.
#include "content/Generators.h"
#include "content/Output.h"
#include "content/Random.h"
#include "content/pictures/Noise.h"
#include "content/pictures/Painting.h"
#include "content/pictures/Png.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// In the corners the result reaches about 1.41, which Falloff turns into 0.
float Radius(float u, float v) {
    return std::hypot(u - 0.5f, v - 0.5f) * 2.0f;  // 0 at the centre, 1 at the edge midpoints
}

// The clamp has to come before the power: past the edge 1 - r is negative, and pow of a negative
// base with a fractional exponent is not a number.
float Falloff(float r, float power) { return std::pow(std::clamp(1.0f - r, 0.0f, 1.0f), power); }

// Only alpha varies. The colour stays the same out to the transparent edge, so filtering brings in
// no dark fringe. Halfway out, a power of 2 leaves 0.25 and a power of 1.5 about 0.35.
Image Glow(int size, float power, const Colour& colour) {
    Image image(size, size);
    Paint(image, [&](float u, float v) {
        Colour c = colour;
        c.a = Falloff(Radius(u, v), power);
        return c;
    });
    return image;
}

// A hot white centre fading through the colour to transparency.
Image Core(int size, const Colour& colour) {
    Image image(size, size);
    Paint(image, [&](float u, float v) {
        const float r = Radius(u, v);
        // White has gone by r = 0.5. From there outwards the pure colour just fades.
        Colour c = Mix({1.0f, 1.0f, 1.0f, 1.0f}, colour, std::clamp(r * 2.0f, 0.0f, 1.0f));
        c.a = Falloff(r, 1.5f);
        return c;
    });
    return image;
}

// name seeds the noise and has nothing to do with the file name; changing it gives a different
// cloud.
Image Cloud(const char* name, int size, const Colour& colour, float coverage) {
    Image image(size, size);
    const TileNoise noise(Random(name).Next(), 4);
    Paint(image, [&](float u, float v) {
        const float n = noise.Fractal(u * 4.0f, v * 4.0f, 4);
        Colour c = Mix(colour, {1.0f, 1.0f, 1.0f, 1.0f}, n * 0.3f);
        // With coverage 0.75 a noise value of 0.5 gives 0.75 before the falloff. The falloff then
        // brings alpha to 0 at the rim, so the square of the image doesn't show.
        c.a = std::clamp(n + coverage - 0.5f, 0.0f, 1.0f) * Falloff(Radius(u, v), 0.8f);
        return c;
    });
    return image;
}

Image Flame() {
    Image image(64, 64);
    const TileNoise noise(Random("flame").Next(), 4);
    Paint(image, [&](float u, float v) {
        // v is squeezed into 0.1 to 0.9, which stretches the flame vertically by a quarter.
        const float r = Radius(u, v * 0.8f + 0.1f);
        const float n = noise.Fractal(u * 4.0f, v * 4.0f, 3);
        const float heat = Falloff(r, 1.0f) * (0.6f + 0.6f * n);
        // Colour reaches full yellow at a heat of about 0.83, while alpha is already full at about
        // 0.67, so the orange part of the flame can be solid too.
        Colour c = Mix({1.0f, 0.25f, 0.02f, 1.0f}, {1.0f, 0.95f, 0.6f, 1.0f}, std::clamp(heat * 1.2f, 0.0f, 1.0f));
        c.a = std::clamp(heat * 1.5f, 0.0f, 1.0f);
        return c;
    });
    return image;
}

// A thin streak along u, bright in the middle: tracers and machine-gun streaks.
Image Streak(int width, int height, const Colour& colour) {
    Image image(width, height);
    Paint(image, [&](float u, float v) {
        const float across = Falloff(std::fabs(v - 0.5f) * 2.0f, 2.0f);
        // Rises from 0 to 1 and back along the length, so both ends fade out. The constant is just
        // under pi, which keeps the sine from going negative at u = 1.
        const float along = std::sin(3.14159f * u);
        Colour c = Mix(colour, {1.0f, 1.0f, 1.0f, 1.0f}, across * 0.6f);
        c.a = across * along;
        return c;
    });
    return image;
}

Image Star(int points, const Colour& colour) {
    Image image(64, 64);
    Paint(image, [&](float u, float v) {
        const float r = Radius(u, v);
        const float angle = std::atan2(v - 0.5f, u - 0.5f);
        // The absolute cosine peaks once per point: with 4 points at 0, 90, 180 and 270 degrees.
        // The power of 24 narrows the rays: 5 degrees off a peak leaves about 0.69, and 15 degrees
        // about 0.03.
        const float rays = std::pow(std::fabs(std::cos(angle * static_cast<float>(points) * 0.5f)), 24.0f);
        Colour c = colour;
        // The cubed falloff gives a small bright centre and the linear one carries the rays to the
        // edge. Their sum is 2.5 at the very centre on a ray, hence the clamp.
        c.a = std::clamp(Falloff(r, 3.0f) * 1.5f + rays * Falloff(r, 1.0f), 0.0f, 1.0f);
        return c;
    });
    return image;
}

Image Blade() {
    Image image(64, 64);
    Paint(image, [](float u, float v) {
        const float r = Radius(u, v);
        // Brightest at r = 0.75 and gone a sixth away on either side, at about 0.58 and 0.92, so
        // the arc stays inside the image.
        const float band = Falloff(std::fabs(r - 0.75f) * 6.0f, 1.0f);
        const float angle = std::atan2(v - 0.5f, u - 0.5f);
        // Turns the angle from -pi..pi into 0..1, so the arc grows stronger round the circle and
        // breaks off sharply on the left, where the angle wraps.
        const float sweep = std::clamp((angle + 3.14159f) / 6.2832f, 0.0f, 1.0f);
        return Colour{0.85f, 0.9f, 1.0f, band * sweep};
    });
    return image;
}

Image Ring(int size) {
    Image image(size, size);
    Paint(image, [](float u, float v) {
        const float r = Radius(u, v);
        // Peaks at r = 0.8 and fades to nothing at 0.675 and 0.925.
        return Colour{1.0f, 1.0f, 1.0f, Falloff(std::fabs(r - 0.8f) * 8.0f, 1.0f)};
    });
    return image;
}

Image Ball(int size, const Colour& colour, bool shaded) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    // A radius of 0.45 of the size leaves a clear margin: 1.6 pixels for the 32-pixel ball.
    image.FillCircle(s * 0.5f, s * 0.5f, s * 0.45f, colour);
    if (shaded) {
        image.FillCircle(s * 0.4f, s * 0.38f, s * 0.15f, {1.0f, 1.0f, 1.0f, 0.6f});
    }
    return image;
}

// The tiling cloud layer of the sky's simple shader.
Image SimpleClouds() {
    Image image(256, 256);
    // The 4 here and the factor 4 on u and v below belong together: the noise has to cover whole
    // periods for the layer to tile.
    const TileNoise noise(Random("sky clouds").Next(), 4);
    Paint(image, [&](float u, float v) {
        const float n = noise.Fractal(u * 4.0f, v * 4.0f, 5);
        // Noise below 0.45 is clear sky and 0.85 or more is solid cloud, with a soft ramp between.
        const float cover = std::clamp((n - 0.45f) * 2.5f, 0.0f, 1.0f);
        return Colour{0.95f - 0.2f * (1.0f - n), 0.95f - 0.2f * (1.0f - n), 1.0f - 0.15f * (1.0f - n), cover};
    });
    return image;
}

Image WaterHeight() {
    Image image(256, 256);
    const TileNoise noise(Random("water").Next(), 8);
    Paint(image, [&](float u, float v) {
        const float n = noise.Fractal(u * 8.0f, v * 8.0f, 3);
        // Three waves along u and two along v, whole numbers so that opposite edges meet. The
        // noise shifts the phase to break up the straight crests.
        const float waves = 0.5f + 0.25f * std::sin(6.2832f * (u * 3.0f + v * 2.0f) + n * 4.0f);
        const float h = n * 0.6f + waves * 0.4f;
        return Colour{h, h, h, 1.0f};
    });
    return image;
}

// Takes the image from WaterHeight and assumes its 256 x 256 size. Both colours have alpha 0.75,
// so the water is evenly transparent.
Image WaterColour(const Image& height) {
    Image image(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const float h = height.Get(x, y).r;
            image.Set(x, y, Mix({0.05f, 0.2f, 0.3f, 0.75f}, {0.3f, 0.55f, 0.65f, 0.75f}, h));
        }
    }
    return image;
}

Image Static() {
    Image image(256, 256);
    Random random("static");
    // The coordinates are ignored: each call takes the next random number, so the pattern depends
    // on the order in which Paint visits the pixels.
    Paint(image, [&](float, float) {
        const float n = static_cast<float>(random.Uniform());
        return Colour{n, n, n, 1.0f};
    });
    return image;
}

// One grass tuft: blades rising from the bottom edge, transparent elsewhere.
Image GrassTuft() {
    Image image(128, 128);
    Random random("grass tuft");
    for (int blade = 0; blade < 40; ++blade) {
        const float base = static_cast<float>(random.Range(12.0, 116.0));
        const float lean = static_cast<float>(random.Range(-30.0, 30.0));
        const float height = static_cast<float>(random.Range(60.0, 124.0));
        const Colour colour{static_cast<float>(random.Range(0.2, 0.4)), static_cast<float>(random.Range(0.45, 0.7)),
                            0.12f, 1.0f};
        const int segments = 8;
        for (int s = 0; s < segments; ++s) {
            // Eight straight pieces approximate a curve. The sideways shift grows with the square
            // of t: a lean of 30 is 7.5 at half height and 30 at the tip, so blades leave the
            // ground upright.
            const float t0 = static_cast<float>(s) / segments;
            const float t1 = static_cast<float>(s + 1) / segments;
            // The width shrinks from 4.8 at the root to 1.3 in the last piece, and the colour
            // brightens from about 0.6 of its strength to full at the tip.
            image.Line(base + lean * t0 * t0, 128.0f - height * t0, base + lean * t1 * t1, 128.0f - height * t1,
                       4.0f * (1.0f - t0) + 0.8f, Mix(Scaled(colour, 0.6f), colour, t1));
        }
    }
    return image;
}

// The far-tree billboard: a trunk under a round crown.
Image TreeBillboard() {
    Image image(128, 256);
    const TileNoise noise(Random("tree billboard").Next(), 8);
    Paint(image, [&](float u, float v) {
        // dx and dy are scaled so that the crown's ellipse has radius 1. It is centred at v = 0.38
        // and reaches down to v = 0.74.
        const float dx = (u - 0.5f) / 0.45f;
        const float dy = (v - 0.38f) / 0.36f;
        const float n = noise.Fractal(u * 8.0f, v * 16.0f, 3);
        // Positive inside the crown. The noise moves the limit by up to 0.3 either way, which
        // makes the outline ragged.
        const float inside = 1.0f - (dx * dx + dy * dy) + (n - 0.5f) * 0.6f;
        const float shade = 0.6f + 0.4f * (1.0f - v) + (n - 0.5f) * 0.4f;
        if (inside > 0.0f) {
            // Alpha is full once inside reaches 0.25, so just the rim is soft.
            return Colour{0.16f * shade, 0.42f * shade, 0.14f * shade, std::clamp(inside * 4.0f, 0.0f, 1.0f)};
        }
        return Colour{0.0f, 0.0f, 0.0f, 0.0f};
    });
    // Drawn after the crown. It starts at row 170 while the crown reaches to about row 189, so the
    // two overlap and no gap opens under the ragged edge.
    image.FillRect(58, 170, 70, 256, {0.35f, 0.24f, 0.14f, 1.0f});
    return image;
}

}  // namespace

void GenerateEffectTextures(Output& output) {
    // Stores four channels, as most of these images depend on alpha. The opaque static image
    // bypasses it and is written with three.
    auto save = [&](const char* path, const Image& image) { WritePng(output, path, image, 4); };
    save("data\\particles\\light.png", Glow(64, 2.0f, {1.0f, 0.95f, 0.8f, 1.0f}));
    save("data\\particles\\bolt_glow.png", Glow(64, 1.5f, {0.5f, 0.7f, 1.0f, 1.0f}));
    save("data\\particles\\bolt_core.png", Streak(64, 16, {0.7f, 0.85f, 1.0f, 1.0f}));
    save("data\\particles\\cloud.png", Cloud("smoke", 64, {0.6f, 0.6f, 0.6f, 1.0f}, 0.75f));
    save("data\\particles\\flame.png", Flame());
    save("data\\particles\\mgstreak.png", Streak(128, 16, {1.0f, 0.8f, 0.3f, 1.0f}));
    save("data\\particles\\mgflash.png", Star(6, {1.0f, 0.85f, 0.4f, 1.0f}));
    save("data\\particles\\core.png", Core(64, {1.0f, 0.6f, 0.2f, 1.0f}));
    save("data\\particles\\spark4.png", Star(4, {1.0f, 0.9f, 0.6f, 1.0f}));
    save("data\\particles\\blade.png", Blade());
    save("data\\particles\\circle.png", Ring(64));
    save("data\\particles\\ball2.png", Ball(32, {1.0f, 1.0f, 1.0f, 1.0f}, true));
    save("data\\particles\\ball.png", Ball(16, {1.0f, 1.0f, 1.0f, 1.0f}, false));

    save("data\\models\\sky\\simple.png", SimpleClouds());
    // Colour and normal map come from the same heights, so the light ripples and their shading
    // coincide.
    const Image waterHeight = WaterHeight();
    save("data\\temp\\hackwater.png", WaterColour(waterHeight));
    save("data\\temp\\hackwater_norm.png", NormalMapFromHeight(waterHeight, 6.0f));
    WritePng(output, "data\\misc\\static.png", Static(), 3);
    save("data\\misc\\grass\\grass1.png", GrassTuft());
    save("data\\pr_models\\tree.png", TreeBillboard());
}

}  // namespace content
