#pragma once

#include <cstdint>
#include <vector>

#include "render/Immediate.h"

// The vertices of one immediate-mode primitive, collected for a single draw at its end, with the
// current attributes that each new vertex copies.
class ImmediateBatch {
public:
    // False (and nothing changes) while a primitive is open or for an unknown kind.
    bool Begin(PrimitiveKind kind);
    bool IsOpen() const { return open; }
    PrimitiveKind Kind() const { return kind; }
    // The primitives the collected vertices make: n, n / 2, n / 3 or n - 2 (never below 0).
    uint32_t PrimitiveCount() const;
    const std::vector<ImmediateVertex>& Vertices() const { return vertices; }
    // Frees the vertices and closes the primitive.
    void Close();

    void Vertex(float x, float y, float z);
    void SetNormal(float x, float y, float z);
    void SetColour(PackedColor value) { colour = value; }
    void SetTexCoord(float u, float v, float w, float q);
    const float* TexCoord() const { return texCoord; }

private:
    bool open = false;
    PrimitiveKind kind = PrimitiveKind::Points;
    float normal[3] = {};
    PackedColor colour = 0xFFFFFFFF;
    float texCoord[4] = {};
    std::vector<ImmediateVertex> vertices;
};
