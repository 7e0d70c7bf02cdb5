#include <memory>

#include "core/ScopedLock.h"
#include "render/BufferBinding.h"
#include "render/D3D9Resources.h"
#include "render/Graphics.h"
#include "render/IndexBuffer.h"
#include "render/VertexBuffer.h"

// A dynamic buffer's object is null between its release before a reset and its re-creation, which
// a failure after the reset leaves to the next lock or bind. A buffer with open locks keeps its
// object: the reset waits for them.
struct VertexBufferDeviceBlock {
    IDirect3DVertexBuffer9* buffer = nullptr;
    IDirect3DVertexDeclaration9* declaration = nullptr;  // a reference to the cached one
    int32_t declarationStride = 0;
    int32_t openLocks = 0;  // under the RenderLock
};

struct IndexBufferDeviceBlock {
    IDirect3DIndexBuffer9* buffer = nullptr;
    int32_t openLocks = 0;
};

namespace {

DWORD Usage(bool dynamic, bool writeOnly) {
    return (dynamic ? D3DUSAGE_DYNAMIC : 0) | (writeOnly ? D3DUSAGE_WRITEONLY : 0);
}

D3DPOOL Pool(bool dynamic) { return dynamic ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED; }

IDirect3DVertexBuffer9* MakeDeviceBuffer(const VertexBufferRecord& shape) {
    IDirect3DDevice9* device = Graphics::GetDevice();
    IDirect3DVertexBuffer9* buffer = nullptr;
    const auto bytes = static_cast<UINT>(shape.vertexCount) * static_cast<UINT>(shape.stride);
    if (!device || shape.vertexCount <= 0 || shape.stride <= 0 ||
        FAILED(device->CreateVertexBuffer(bytes, Usage(shape.dynamic, shape.writeOnly), 0, Pool(shape.dynamic), &buffer,
                                          nullptr)))
        return nullptr;
    return buffer;
}

IDirect3DIndexBuffer9* MakeDeviceBuffer(const IndexBufferRecord& shape) {
    IDirect3DDevice9* device = Graphics::GetDevice();
    IDirect3DIndexBuffer9* buffer = nullptr;
    if (!device || FAILED(device->CreateIndexBuffer(shape.indexCount * 2, Usage(shape.dynamic, shape.writeOnly),
                                                    D3DFMT_INDEX16, Pool(shape.dynamic), &buffer, nullptr)))
        return nullptr;
    return buffer;
}

// Whether the record has its device object, making a dynamic buffer's again (empty) when it went
// before a reset and could not be made after it. Under the RenderLock.
template <typename Record>
bool HasDeviceBuffer(Record& record) {
    if (!record.device) return false;
    if (!record.device->buffer && record.dynamic) {
        record.device->buffer = MakeDeviceBuffer(record);
        record.filled = false;
    }
    return record.device->buffer != nullptr;
}

// False when a buffer stays because a lock holds it open.
template <typename Record>
bool ReleaseDynamic(ResourceRegistry<Record>& registry) {
    bool released = true;
    registry.ForEach([&released](Record& each) {
        if (!each.dynamic || !each.device) return;
        if (each.device->openLocks > 0)
            released = false;
        else
            D3D9::ReleaseObject(each.device->buffer);
    });
    return released;
}

// Dynamic buffers live in the default pool: gone before a reset (unbound first, since a bound
// buffer would keep itself alive), made again after it, empty.
bool ReleaseDynamicBuffers() {
    Graphics::UnbindVertexBuffer();
    Graphics::UnbindIndexBuffer();
    const bool vertices = ReleaseDynamic(RegistryOf<VertexBufferRecord>());
    return ReleaseDynamic(RegistryOf<IndexBufferRecord>()) && vertices;
}

void RecreateDynamicBuffers() {
    Graphics::ForgetBoundBuffers();
    RegistryOf<VertexBufferRecord>().ForEach([](VertexBufferRecord& each) { HasDeviceBuffer(each); });
    RegistryOf<IndexBufferRecord>().ForEach([](IndexBufferRecord& each) { HasDeviceBuffer(each); });
}

bool CanDraw() { return Graphics::GetDevice() && !Graphics::IsDeviceLost(); }

}  // namespace

namespace Graphics {

void UnbindVertexBuffer() {
    if (IDirect3DDevice9* device = GetDevice()) device->SetStreamSource(0, nullptr, 0, 0);
    RememberVertexBuffer(nullptr);
}

void UnbindIndexBuffer() {
    if (IDirect3DDevice9* device = GetDevice()) device->SetIndices(nullptr);
    RememberIndexBuffer(nullptr);
}

void DrawTriangles(uint32_t count, uint32_t firstVertex) {
    if (CanDraw()) GetDevice()->DrawPrimitive(D3DPT_TRIANGLELIST, firstVertex, count);
}

void DrawLines(uint32_t count) {
    if (CanDraw()) GetDevice()->DrawPrimitive(D3DPT_LINELIST, 0, count);
}

void DrawPoints(uint32_t count) {
    if (CanDraw()) GetDevice()->DrawPrimitive(D3DPT_POINTLIST, 0, count);
}

void DrawIndexedTriangles(uint32_t count) {
    const VertexBufferRecord* vertices = BoundVertexBuffer();
    if (!CanDraw() || !vertices || !BoundIndexBuffer()) return;
    GetDevice()->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, static_cast<UINT>(vertices->vertexCount), 0, count);
}

}  // namespace Graphics

bool VertexBuffer::Create(int32_t count, const VertexFormat& format, int32_t stride, bool dynamic, bool writeOnly) {
    D3D9::RegisterDefaultPoolKind(ReleaseDynamicBuffers, RecreateDynamicBuffers);
    Unload();
    ScopedLock lock(RenderLock);
    VertexBufferRecord shape{};
    shape.vertexCount = count;
    shape.stride = stride;
    shape.dynamic = dynamic;
    shape.writeOnly = writeOnly;
    auto block = std::make_unique<VertexBufferDeviceBlock>();
    block->buffer = MakeDeviceBuffer(shape);
    if (!block->buffer) return false;

    VertexBufferRecord& created = NewRecord();
    created.vertexCount = count;
    created.stride = stride;
    created.format = format;
    created.dynamic = dynamic;
    created.writeOnly = writeOnly;
    created.device = block.release();
    if (!Graphics::ShareVertexDeclaration(format, created.device->declaration, created.device->declarationStride)) {
        Unload();
        return false;
    }
    return true;
}

void VertexBuffer::Bind() const {
    ScopedLock lock(RenderLock);
    IDirect3DDevice9* device = Graphics::GetDevice();
    if (!device || !record || !HasDeviceBuffer(*record)) return;
    device->SetStreamSource(0, record->device->buffer, 0, static_cast<UINT>(record->stride));
    device->SetVertexDeclaration(record->device->declaration);
    Graphics::RememberVertexBuffer(record);
}

void VertexBuffer::ReleaseDeviceObject(VertexBufferRecord& released) {
    // The buffer's last handle: off stream 0, where the device would keep it alive.
    if (Graphics::ForgetVertexBuffer(&released)) Graphics::UnbindVertexBuffer();
    if (!released.device) return;
    D3D9::ReleaseObject(released.device->buffer);
    D3D9::ReleaseObject(released.device->declaration);
    delete released.device;
    released.device = nullptr;
}

bool IndexBuffer::Create(uint32_t count, bool dynamic, bool writeOnly) {
    D3D9::RegisterDefaultPoolKind(ReleaseDynamicBuffers, RecreateDynamicBuffers);
    Unload();
    if (count > MaxIndices) return false;
    ScopedLock lock(RenderLock);
    IndexBufferRecord shape{};
    shape.indexCount = count;
    shape.dynamic = dynamic;
    shape.writeOnly = writeOnly;
    auto block = std::make_unique<IndexBufferDeviceBlock>();
    block->buffer = MakeDeviceBuffer(shape);
    if (!block->buffer) return false;

    IndexBufferRecord& created = NewRecord();
    created.indexCount = count;
    created.dynamic = dynamic;
    created.writeOnly = writeOnly;
    created.device = block.release();
    return true;
}

// Under the RenderLock, like the vertex buffer's: a worker's lock may make the object again.
void IndexBuffer::Bind() const {
    ScopedLock lock(RenderLock);
    IDirect3DDevice9* device = Graphics::GetDevice();
    if (!device || !record || !HasDeviceBuffer(*record)) return;
    device->SetIndices(record->device->buffer);
    Graphics::RememberIndexBuffer(record);
}

void IndexBuffer::ReleaseDeviceObject(IndexBufferRecord& released) {
    if (Graphics::ForgetIndexBuffer(&released)) Graphics::UnbindIndexBuffer();
    if (!released.device) return;
    D3D9::ReleaseObject(released.device->buffer);
    delete released.device;
    released.device = nullptr;
}

namespace {

// The RenderLock comes first: a reset or a re-creation may change the object meanwhile. While the
// lock is open the object stays, so the unlock reaches the object that was locked.
template <typename Record>
void* LockWhole(Record* record, bool discard) {
    if (!record) return nullptr;
    ScopedLock lock(RenderLock);
    if (!HasDeviceBuffer(*record)) return nullptr;
    void* data = nullptr;
    const DWORD flags = record->dynamic && discard ? D3DLOCK_DISCARD : 0;
    if (FAILED(record->device->buffer->Lock(0, 0, &data, flags))) return nullptr;
    ++record->device->openLocks;
    return data;
}

template <typename Record>
void UnlockWhole(Record* record) {
    ScopedLock lock(RenderLock);
    record->device->buffer->Unlock();
    --record->device->openLocks;
}

}  // namespace

template <>
BufferLock<VertexBuffer>::BufferLock(const VertexBuffer& locked, bool discard) : buffer(locked) {
    data = LockWhole(buffer.GetRecord(), discard);
}

template <>
BufferLock<VertexBuffer>::~BufferLock() {
    if (data) UnlockWhole(buffer.GetRecord());
}

template <>
BufferLock<IndexBuffer>::BufferLock(const IndexBuffer& locked, bool discard) : buffer(locked) {
    data = LockWhole(buffer.GetRecord(), discard);
}

template <>
BufferLock<IndexBuffer>::~BufferLock() {
    if (data) UnlockWhole(buffer.GetRecord());
}
