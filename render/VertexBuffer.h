#pragma once

#include <cstdint>

#include "render/BufferLock.h"
#include "render/SharedHandle.h"
#include "render/VertexFormat.h"

struct VertexBufferDeviceBlock;  // the back end's buffer objects

struct VertexBufferRecord {
    int32_t referenceCount;
    int32_t vertexCount;
    int32_t stride;  // bytes per vertex, as given at creation
    VertexFormat format;
    bool dynamic;  // refilled every frame with the discard hint
    bool writeOnly;
    bool filled;  // set when a lock hands out its data
    VertexBufferDeviceBlock* device;
};

// A handle over a shared vertex buffer record. Creation, locks and the release of device objects
// run under the RenderLock, so worker threads may fill buffers while the main thread draws.
class VertexBuffer : public SharedHandle<VertexBuffer, VertexBufferRecord> {
public:
    VertexBuffer() = default;
    VertexBuffer(const VertexBuffer&) = default;
    VertexBuffer(VertexBuffer&&) noexcept = default;
    VertexBuffer& operator=(const VertexBuffer&) = default;
    VertexBuffer& operator=(VertexBuffer&&) noexcept = default;
    ~VertexBuffer() { Unload(); }

    // False when the device refuses the buffer or the format; the handle is then empty.
    bool Create(int32_t count, const VertexFormat& format, int32_t stride, bool dynamic, bool writeOnly);
    // Releases the handle. Only the buffer's last handle unbinds it: copies come and go (locks, lists
    // of handles) while the buffer stays bound.
    void Unload();
    // Binds the buffer as stream 0 with its vertex layout; nothing without a device buffer.
    void Bind() const;
    VertexFormat GetFormat() const { return record ? record->format : VertexFormat(); }
    int32_t Count() const { return record ? record->vertexCount : 0; }

    static void ReleaseDeviceObject(VertexBufferRecord& record);
};

// Each back end defines the lock's two ends.
using VertexBufferLock = BufferLock<VertexBuffer>;
template <>
BufferLock<VertexBuffer>::BufferLock(const VertexBuffer& buffer, bool discard);
template <>
BufferLock<VertexBuffer>::~BufferLock();
