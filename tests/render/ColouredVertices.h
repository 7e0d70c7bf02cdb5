#pragma once

#include <cstddef>
#include <cstring>

#include "render/IndexBuffer.h"
#include "render/PackedColor.h"
#include "render/VertexBuffer.h"

// The plainest vertex of the buffer tests: a position and a packed colour.
struct ColouredVertex {
    float x, y, z;
    PackedColor colour;
};
static_assert(sizeof(ColouredVertex) == 16);

inline const VertexFormat ColouredFormat{{VertexElementType::Float3, VertexUsage::Position},
                                         {VertexElementType::Color, VertexUsage::Color}};

// Writes count values through a lock of the buffer; false when the lock hands out nothing.
template <typename Buffer, typename T>
bool Fill(const Buffer& buffer, const T* values, std::size_t count, bool discard = true) {
    BufferLock<Buffer> lock(buffer, discard);
    void* data = nullptr;
    if (!lock.GetData(data)) return false;
    std::memcpy(data, values, count * sizeof(T));
    return true;
}
