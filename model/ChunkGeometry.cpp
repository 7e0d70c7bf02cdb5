/*
 * Works out where elements lie within a vertex, and checks or changes geometry held in memory.
 * Offsets, strides and the format check rest on one table of element sizes. An unknown type has
 * size 0 there, which the format check takes as its sign and which adds nothing to the sums.
 */
#include "model/ChunkGeometry.h"

#include "render/VertexFormat.h"

#include <utility>

namespace {

// The table is indexed by the type number; the assertion stops the build when a type is added
// without its size.
uint32_t ElementSize(int32_t type) {
    static constexpr uint32_t sizes[] = {4, 8, 12, 16, 4};
    static_assert(sizeof sizes / sizeof sizes[0] == static_cast<std::size_t>(VertexElementType::Count));
    return type >= 0 && type < static_cast<int32_t>(VertexElementType::Count) ? sizes[type] : 0u;
}

}  // namespace

bool ChunkGeometry::IndicesInRange() const {
    const uint32_t count = VertexCount();
    for (const uint16_t index : indices) {
        // Without vertices the count is 0 and every index fails, while an empty index list passes.
        if (index >= count) {
            return false;
        }
    }
    return true;
}

// Adds up the sizes of the elements before the match: in Float3, Float3, Color the Color lies at
// 12 + 12 = 24.
int ElementOffset(const std::vector<StoredVertexElement>& format, int32_t type) {
    uint32_t offset = 0;
    for (const StoredVertexElement& element : format) {
        if (element.type == type) {
            return static_cast<int>(offset);
        }
        offset += ElementSize(element.type);
    }
    return -1;
}

bool IsKnownFormat(const std::vector<StoredVertexElement>& format) {
    for (const StoredVertexElement& element : format) {
        if (ElementSize(element.type) == 0 || element.usage < 0 ||
            element.usage >= static_cast<int32_t>(VertexUsage::Count)) {
            return false;
        }
    }
    return true;
}

uint32_t StoredFormatStride(const std::vector<StoredVertexElement>& format) {
    uint32_t stride = 0;
    for (const StoredVertexElement& element : format) {
        stride += ElementSize(element.type);
    }
    return stride;
}

void SwapColourByteOrder(ChunkGeometry& geometry) {
    const uint32_t count = geometry.VertexCount();
    uint32_t offset = 0;
    for (const StoredVertexElement& element : geometry.format) {
        // An element whose four bytes would reach past the stride is left alone, so the swap stays
        // within its own vertex.
        if (element.type == StoredColorType && offset + 4 <= geometry.stride) {
            for (uint32_t v = 0; v < count; ++v) {
                uint8_t* colour = &geometry.vertices[static_cast<std::size_t>(v) * geometry.stride + offset];
                std::swap(colour[0], colour[2]);
            }
        }
        offset += ElementSize(element.type);
    }
}
