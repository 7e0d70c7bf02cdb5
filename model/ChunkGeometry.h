#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One vertex element as the model files store it: the type and usage numbers of the render layer's
// vertex elements (types 0 Float1, 1 Float2, 2 Float3, 3 Float4, 4 Color; usages 0 Position,
// 1 Normal, 2 Color, 3 TexCoord).
struct StoredVertexElement {
    int32_t type;
    int32_t usage;
};

constexpr int32_t StoredColorType = 4;

// The vertices and indices of one mesh chunk held in memory: what the readers fill before the data
// goes into device buffers, and what the writers read back. Every model vertex format starts with the
// position (three floats) followed by the normal (three floats).
struct ChunkGeometry {
    std::vector<StoredVertexElement> format;
    uint32_t stride = 0;            // bytes per vertex
    std::vector<uint8_t> vertices;  // vertex count x stride bytes
    std::vector<uint16_t> indices;  // a triangle list

    uint32_t VertexCount() const { return stride == 0 ? 0u : static_cast<uint32_t>(vertices.size() / stride); }
    // True when every index names an existing vertex.
    bool IndicesInRange() const;
};

// Bytes from the start of a vertex to its normal.
constexpr uint32_t VertexNormalOffset = 12;
// The smallest stride that holds a position and a normal.
constexpr uint32_t PositionNormalStride = 24;

// Byte offset of the first element of the given type, or -1.
int ElementOffset(const std::vector<StoredVertexElement>& format, int32_t type);
// True when every element has a known type and usage.
bool IsKnownFormat(const std::vector<StoredVertexElement>& format);
// Sum of the element sizes; an unknown type adds 0.
uint32_t StoredFormatStride(const std::vector<StoredVertexElement>& format);
// Swaps the red and blue bytes of every Color element of every vertex: converts packed colours
// between the 0xAARRGGBB and 0xAABBGGRR byte orders (the conversion is its own inverse).
void SwapColourByteOrder(ChunkGeometry& geometry);
