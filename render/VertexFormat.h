#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

// The values are part of the interface. Sizes: Float1 4, Float2 8, Float3 12, Float4 16 bytes;
// Color is one PackedColor of 4 bytes.
enum class VertexElementType : int32_t { Float1 = 0, Float2 = 1, Float3 = 2, Float4 = 3, Color = 4, Count };
enum class VertexUsage : int32_t { Position = 0, Normal = 1, Color = 2, TexCoord = 3, Count };

struct VertexElement {
    VertexElementType type;
    VertexUsage usage;
};

// The layout of one vertex: elements in list order without gaps.
class VertexFormat {
public:
    VertexFormat() = default;
    VertexFormat(std::initializer_list<VertexElement> list) : elements(list) {}

    void Add(VertexElementType type, VertexUsage usage) { elements.push_back({type, usage}); }
    const std::vector<VertexElement>& Elements() const { return elements; }
    // The sum of the element sizes; an unknown type adds 0.
    int32_t Stride() const;
    // The same elements, type and usage, in the same order.
    bool Equals(const VertexFormat& other) const;

    // The size of one element in bytes, 0 for an unknown type.
    static int32_t ElementSize(VertexElementType type);

private:
    std::vector<VertexElement> elements;
};
