#pragma once

#include <cstddef>
#include <cstdint>

#include "render/PackedColor.h"
#include "render/VertexFormat.h"

// The primitive of Graphics::Begin. The values are part of the interface.
enum class PrimitiveKind : int32_t { Points = 0, Lines = 1, Triangles = 2, TriangleFan = 3, Count };

// One immediate-mode vertex as the device reads it: position, normal, colour, texture coordinate
// (u, v, w, q).
struct ImmediateVertex {
    float position[3];
    float normal[3];
    PackedColor colour;
    float texCoord[4];
};
static_assert(sizeof(ImmediateVertex) == 44, "immediate vertices are 44 bytes");
static_assert(offsetof(ImmediateVertex, normal) == 12 && offsetof(ImmediateVertex, colour) == 24);
static_assert(offsetof(ImmediateVertex, texCoord) == 28);

namespace Graphics {
// Float3 Position, Float3 Normal, Color Color, Float4 TexCoord: the layout of ImmediateVertex.
const VertexFormat& ImmediateVertexFormat();
}  // namespace Graphics

// Immediate mode: vertices emitted one by one between Begin and End, each taking the current
// normal, colour and texture coordinate. Main thread only. Begin while a primitive is open, or with
// an unknown kind, is ignored; End without an open primitive does nothing. After End no vertex or
// index buffer is bound: code that draws from buffers binds its buffer again.
namespace Graphics {

// Starts a primitive with white colour, zero normal and zero texture coordinate.
void Begin(PrimitiveKind kind);
void End();

void Vertex2f(float x, float y);
void Vertex2fv(const float* xy);
void Vertex3f(float x, float y, float z);
void Vertex3fv(const float* xyz);
void Vertex4f(float x, float y, float z, float w);  // the Direct3D device drops w
void Vertex4fv(const float* xyzw);
void Normal3f(float x, float y, float z);
void Normal3fv(const float* xyz);
void ColorPacked(PackedColor colour);
void Color3f(float r, float g, float b);  // alpha 255
void Color3fv(const float* rgb);
void Color4f(float r, float g, float b, float a);
void Color4fv(const float* rgba);
void TexCoord1f(float u);           // v = 0; w and q kept
void TexCoord2f(float u, float v);  // w and q kept
void TexCoord2fv(const float* uv);
void TexCoord3f(float u, float v, float w);  // q kept
void TexCoord3fv(const float* uvw);          // q = 1
void TexCoord4f(float u, float v, float w, float q);
void TexCoord4fv(const float* uvwq);

// Whether render textures hold their rows bottom-up, so that a sprite of one flips v.
bool RenderTexturesFlipped();

}  // namespace Graphics
