#include "render/BufferBinding.h"

#include <atomic>

#include "core/ScopedLock.h"
#include "render/IndexBuffer.h"
#include "render/VertexBuffer.h"

namespace {

// Written by the main thread's binds and by any thread that releases a buffer's last handle.
std::atomic<VertexBufferRecord*> boundVertexBuffer{nullptr};
std::atomic<IndexBufferRecord*> boundIndexBuffer{nullptr};

template <typename Record>
bool ForgetIfBound(std::atomic<Record*>& bound, const Record* record) {
    Record* expected = const_cast<Record*>(record);
    return record && bound.compare_exchange_strong(expected, nullptr);
}

}  // namespace

namespace Graphics {

VertexBufferRecord* BoundVertexBuffer() { return boundVertexBuffer.load(); }
IndexBufferRecord* BoundIndexBuffer() { return boundIndexBuffer.load(); }
void RememberVertexBuffer(VertexBufferRecord* record) { boundVertexBuffer.store(record); }
void RememberIndexBuffer(IndexBufferRecord* record) { boundIndexBuffer.store(record); }
bool ForgetVertexBuffer(const VertexBufferRecord* record) { return ForgetIfBound(boundVertexBuffer, record); }
bool ForgetIndexBuffer(const IndexBufferRecord* record) { return ForgetIfBound(boundIndexBuffer, record); }

void ForgetBoundBuffers() {
    boundVertexBuffer.store(nullptr);
    boundIndexBuffer.store(nullptr);
}

}  // namespace Graphics

// Only the buffer's last handle unbinds it, under the RenderLock so that no handle is made or dropped
// between the count and the release: copies come and go (locks, lists of handles) while it stays bound.
void VertexBuffer::Unload() {
    if (!record) return;
    ScopedLock lock(RenderLock);
    if (record->referenceCount == 1 && record == Graphics::BoundVertexBuffer()) Graphics::UnbindVertexBuffer();
    Release();
}

void IndexBuffer::Unload() {
    if (!record) return;
    ScopedLock lock(RenderLock);
    if (record->referenceCount == 1 && record == Graphics::BoundIndexBuffer()) Graphics::UnbindIndexBuffer();
    Release();
}
