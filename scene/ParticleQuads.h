#pragma once

#include "core/Vec3.h"
#include "render/PackedColor.h"

#include <cstdint>

// A colour of the quad passes: four channels in 0..1.
struct ColorRGBA {
    float r, g, b, a;
};

// One vertex of the shared quad buffer: position, texture coordinate, colour.
struct QuadVertex {
    float x, y, z;
    float u, v;
    PackedColor colour;
};
static_assert(sizeof(QuadVertex) == 24, "QuadVertex must match the quad buffer's vertex format");

constexpr int QuadsPerBatch = 200;

// death (1 - t) + birth t per channel, packed for the renderer.
PackedColor BlendParticleColour(ColorRGBA birth, ColorRGBA death, float t);

// A camera-facing quad of the view basis at position: four vertices at vertices, six indices at
// indices starting from base. rotation turns it in the screen plane, scale grows it from the unit
// half-size.
void BuildParticleQuad(QuadVertex* vertices, uint16_t* indices, uint16_t base, Vec3 position, ColorRGBA birth,
                       ColorRGBA death, float t, float scale, float rotation);

// A quad of four given corners with the texture laid (0,0), (1,0), (1,1), (0,1) over them.
void BuildCornerQuad(QuadVertex* vertices, uint16_t* indices, uint16_t base, const Vec3 corners[4], PackedColor colour);
