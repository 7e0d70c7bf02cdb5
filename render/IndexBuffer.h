#pragma once

#include <cstdint>

#include "render/BufferLock.h"
#include "render/SharedHandle.h"

struct IndexBufferDeviceBlock;  // the back end's buffer object

struct IndexBufferRecord {
    int32_t referenceCount;
    uint32_t indexCount;  // at most MaxIndices
    bool dynamic;
    bool writeOnly;
    bool filled;  // set when a lock hands out its data
    IndexBufferDeviceBlock* device;
};

// A handle over a shared buffer of 16-bit indices; released, locked and created like VertexBuffer.
class IndexBuffer : public SharedHandle<IndexBuffer, IndexBufferRecord> {
public:
    static constexpr uint32_t MaxIndices = 65535;

    IndexBuffer() = default;
    IndexBuffer(const IndexBuffer&) = default;
    IndexBuffer(IndexBuffer&&) noexcept = default;
    IndexBuffer& operator=(const IndexBuffer&) = default;
    IndexBuffer& operator=(IndexBuffer&&) noexcept = default;
    ~IndexBuffer() { Unload(); }

    // Counts above MaxIndices are refused, never cut down. A refused creation leaves the handle empty.
    bool Create(uint32_t count, bool dynamic, bool writeOnly);
    // Releases the handle; only the buffer's last handle unbinds it.
    void Unload();
    void Bind() const;  // nothing without a device buffer
    uint32_t Count() const { return record ? record->indexCount : 0; }

    static void ReleaseDeviceObject(IndexBufferRecord& record);
};

using IndexBufferLock = BufferLock<IndexBuffer>;
template <>
BufferLock<IndexBuffer>::BufferLock(const IndexBuffer& buffer, bool discard);
template <>
BufferLock<IndexBuffer>::~BufferLock();
