/*
 * Collects the vertices of one primitive between Begin and Close. Begin resets the current normal,
 * colour and texture coordinate, the setters change them, and Vertex copies them into each new
 * entry, so an attribute must be set before the vertices it applies to. The kind and vertices have
 * to be read before Close, which drops the vertices.
 */
#include "render/ImmediateBatch.h"

namespace {
constexpr size_t InitialRoom = 32;
}

bool ImmediateBatch::Begin(PrimitiveKind newKind) {
    // The unsigned comparison also refuses negative kinds, which turn into huge values.
    if (open || static_cast<uint32_t>(newKind) >= static_cast<uint32_t>(PrimitiveKind::Count)) return false;
    kind = newKind;
    colour = 0xFFFFFFFF;
    SetNormal(0.0f, 0.0f, 0.0f);
    SetTexCoord(0.0f, 0.0f, 0.0f, 0.0f);
    vertices.clear();
    vertices.reserve(InitialRoom);
    open = true;
    return true;
}

uint32_t ImmediateBatch::PrimitiveCount() const {
    const auto n = static_cast<uint32_t>(vertices.size());
    switch (kind) {
    case PrimitiveKind::Points: return n;
    case PrimitiveKind::Lines: return n / 2;
    // Division drops an unfinished primitive: 7 vertices make 2 triangles.
    case PrimitiveKind::Triangles: return n / 3;
    case PrimitiveKind::TriangleFan: return n > 2 ? n - 2 : 0;
    case PrimitiveKind::Count: break;
    }
    return 0;
}

void ImmediateBatch::Close() {
    // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
    std::vector<ImmediateVertex>().swap(vertices);
    open = false;
}

void ImmediateBatch::Vertex(float x, float y, float z) {
    vertices.push_back(
        {{x, y, z}, {normal[0], normal[1], normal[2]}, colour, {texCoord[0], texCoord[1], texCoord[2], texCoord[3]}});
}

void ImmediateBatch::SetNormal(float x, float y, float z) {
    normal[0] = x;
    normal[1] = y;
    normal[2] = z;
}

void ImmediateBatch::SetTexCoord(float u, float v, float w, float q) {
    texCoord[0] = u;
    texCoord[1] = v;
    texCoord[2] = w;
    texCoord[3] = q;
}

const VertexFormat& Graphics::ImmediateVertexFormat() {
    static const VertexFormat format{{VertexElementType::Float3, VertexUsage::Position},
                                     {VertexElementType::Float3, VertexUsage::Normal},
                                     {VertexElementType::Color, VertexUsage::Color},
                                     {VertexElementType::Float4, VertexUsage::TexCoord}};
    return format;
}
