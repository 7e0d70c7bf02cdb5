#include <memory>
#include <vector>

#include "core/ScopedLock.h"
#include "render/BufferBinding.h"
#include "render/Graphics.h"
#include "render/IndexBuffer.h"
#include "render/VertexBuffer.h"
#include "render/gl/GLExtensions.h"
#include "render/gl/GLPrivate.h"
#include "render/gl/GLResources.h"

// A buffer object and the CPU copy of its contents, which locks hand out and their end uploads:
// a lock never waits for the context's thread, and a buffer made or filled on a thread without the
// context keeps the work here until the context's thread does it. Buffers are not lost with the
// context, so they register no device callbacks.
struct GLBufferBlock {
    GLenum target = GL_ARRAY_BUFFER_ARB;
    GLuint name = 0;
    uint32_t generation = 0;  // of the context that made the object; 0 while it is to be made
    GLenum usage = GL_STATIC_DRAW_ARB;
    std::vector<unsigned char> copy;
    bool uploadWanted = false;
    int32_t openLocks = 0;  // nothing is uploaded from the copy while a lock may write it
};

struct VertexBufferDeviceBlock : GLBufferBlock {};
struct IndexBufferDeviceBlock : GLBufferBlock {};

namespace {

constexpr GLuint TexCoordUnits = 4;

GLenum UsageHint(bool dynamic, bool writeOnly) {
    if (dynamic) return writeOnly ? GL_DYNAMIC_DRAW_ARB : GL_DYNAMIC_COPY_ARB;
    return writeOnly ? GL_STATIC_DRAW_ARB : GL_STATIC_COPY_ARB;
}

GLenum ComponentType(VertexElementType type) { return type == VertexElementType::Color ? GL_UNSIGNED_BYTE : GL_FLOAT; }

const void* Offset(int32_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }

bool HasObject(const GLBufferBlock& block) { return block.name != 0 && GLContextQueue::IsLive(block.generation); }

// On the context's thread: the buffer object with its storage; the name stays 0 when refused.
void MakeObject(GLBufferBlock& block, const char* label) {
    Graphics::ClearErrors();
    block.generation = GLContextQueue::LiveGeneration();
    GLEntry::glGenBuffersARB(1, &block.name);
    if (block.name == 0) return;
    GLEntry::glBindBufferARB(block.target, block.name);
    GLEntry::glBufferDataARB(block.target, static_cast<GLsizeiptrARB>(block.copy.size()), nullptr, block.usage);
    if (Graphics::CheckErrors(label, false)) {
        GLEntry::glDeleteBuffersARB(1, &block.name);
        block.name = 0;
    }
}

// Hands the whole copy to the buffer: new storage, so a buffer still being drawn from is not waited for.
void Upload(GLBufferBlock& block) {
    GLEntry::glBindBufferARB(block.target, block.name);
    GLEntry::glBufferDataARB(block.target, static_cast<GLsizeiptrARB>(block.copy.size()), block.copy.data(),
                             block.usage);
    block.uploadWanted = false;
}

// On the context's thread, under the RenderLock: everything the block waits for. The upload waits
// while a lock is open, as the copy may be half written.
bool CatchUp(void* object) {
    auto& block = *static_cast<GLBufferBlock*>(object);
    if (block.generation == 0)
        MakeObject(block, block.target == GL_ARRAY_BUFFER_ARB ? "Error making Vertex Buffer:\n"
                                                              : "Error making Index Buffer:");
    if (!HasObject(block) || !block.uploadWanted) return true;
    if (block.openLocks > 0) return false;
    Upload(block);
    return true;
}

// A new block of count bytes; on the context's thread with its object made (false when refused),
// elsewhere queued for the context's thread.
bool PrepareBlock(GLBufferBlock& block, GLenum target, std::size_t bytes, bool dynamic, bool writeOnly) {
    block.target = target;
    block.usage = UsageHint(dynamic, writeOnly);
    block.copy.assign(bytes, 0);
    if (!GLContextQueue::OnContextThread()) {
        GLContextQueue::Defer(CatchUp, &block);
        return true;
    }
    GLContextQueue::Run();
    CatchUp(&block);
    return HasObject(block);
}

void* OpenLock(GLBufferBlock& block) {
    if (block.copy.empty()) return nullptr;
    ++block.openLocks;
    return block.copy.data();
}

// Uploads at once on the context's thread (true), else at its next run.
bool CloseLock(GLBufferBlock& block) {
    --block.openLocks;
    block.uploadWanted = true;
    if (GLContextQueue::OnContextThread() && CatchUp(&block)) return true;
    GLContextQueue::Defer(CatchUp, &block);
    return false;
}

void ReleaseBlock(GLBufferBlock* block) {
    GLContextQueue::Cancel(block);
    GLContextQueue::Delete(GLContextQueue::ObjectKind::Buffer, block->name, block->generation);
}

}  // namespace

namespace Graphics {

// Unit 0 stays the active client unit.
void DisableVertexArrays() {
    for (GLuint unit = TexCoordUnits; unit-- > 0;) {
        if (GLEntry::glClientActiveTextureARB) GLEntry::glClientActiveTextureARB(GL_TEXTURE0 + unit);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// A thread without the context (a worker unloading the bound buffer) only forgets it.
void UnbindVertexBuffer() {
    if (GLContextQueue::OnContextThread()) {
        GLEntry::glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        DisableVertexArrays();
    }
    RememberVertexBuffer(nullptr);
}

void UnbindIndexBuffer() {
    if (GLContextQueue::OnContextThread()) {
        glDisableClientState(GL_INDEX_ARRAY);
        GLEntry::glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
    }
    RememberIndexBuffer(nullptr);
}

void DrawTriangles(uint32_t count, uint32_t firstVertex) {
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(firstVertex), static_cast<GLsizei>(3 * count));
}

void DrawLines(uint32_t count) { glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(2 * count)); }

void DrawPoints(uint32_t count) { glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(count)); }

void DrawIndexedTriangles(uint32_t count) {
    // Without an element buffer the offset would be read as a client pointer.
    if (!BoundVertexBuffer() || !BoundIndexBuffer()) return;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(3 * count), GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace Graphics

bool VertexBuffer::Create(int32_t count, const VertexFormat& format, int32_t stride, bool dynamic, bool writeOnly) {
    ScopedLock lock(RenderLock);
    Unload();
    if (GLContextQueue::OnContextThread()) {
        GLEntry::glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        Graphics::DisableVertexArrays();
        Graphics::RememberVertexBuffer(nullptr);
    }
    if (count < 0 || stride < 0 || GLContextQueue::LiveGeneration() == 0) return false;
    auto block = std::make_unique<VertexBufferDeviceBlock>();
    if (!PrepareBlock(*block, GL_ARRAY_BUFFER_ARB, static_cast<std::size_t>(count) * static_cast<std::size_t>(stride),
                      dynamic, writeOnly)) {
        ReleaseBlock(block.get());
        return false;
    }

    VertexBufferRecord& created = NewRecord();
    created.vertexCount = count;
    created.stride = stride;
    created.format = format;
    created.dynamic = dynamic;
    created.writeOnly = writeOnly;
    created.device = block.release();
    return true;
}

// The bound record is compared under the lock: a worker's last release forgets it under the lock.
void VertexBuffer::Bind() const {
    GLContextQueue::Run();
    ScopedLock lock(RenderLock);
    if (!record || !record->device || record == Graphics::BoundVertexBuffer() || !HasObject(*record->device)) return;
    GLEntry::glBindBufferARB(GL_ARRAY_BUFFER_ARB, record->device->name);
    Graphics::DisableVertexArrays();
    int32_t offset = 0;
    GLuint texCoordUnit = 0;
    for (const VertexElement& element : record->format.Elements()) {
        const int32_t size = VertexFormat::ElementSize(element.type);
        const GLint components = element.type == VertexElementType::Color ? 4 : size / 4;
        const GLenum type = ComponentType(element.type);
        switch (element.usage) {
        case VertexUsage::Position:
            glVertexPointer(components, type, record->stride, Offset(offset));
            glEnableClientState(GL_VERTEX_ARRAY);
            break;
        case VertexUsage::Normal:
            glNormalPointer(type, record->stride, Offset(offset));
            glEnableClientState(GL_NORMAL_ARRAY);
            break;
        case VertexUsage::Color:
            glColorPointer(components, type, record->stride, Offset(offset));
            glEnableClientState(GL_COLOR_ARRAY);
            break;
        case VertexUsage::TexCoord:
            if (GLEntry::glClientActiveTextureARB) GLEntry::glClientActiveTextureARB(GL_TEXTURE0 + texCoordUnit);
            ++texCoordUnit;
            glTexCoordPointer(components, type, record->stride, Offset(offset));
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            break;
        default: break;
        }
        offset += size;
    }
    if (GLEntry::glClientActiveTextureARB) GLEntry::glClientActiveTextureARB(GL_TEXTURE0);
    Graphics::RememberVertexBuffer(record);
}

void VertexBuffer::ReleaseDeviceObject(VertexBufferRecord& released) {
    Graphics::ForgetVertexBuffer(&released);
    if (!released.device) return;
    ReleaseBlock(released.device);
    delete released.device;
    released.device = nullptr;
}

bool IndexBuffer::Create(uint32_t count, bool dynamic, bool writeOnly) {
    ScopedLock lock(RenderLock);
    Unload();
    if (GLContextQueue::OnContextThread()) {
        glDisableClientState(GL_INDEX_ARRAY);
        GLEntry::glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
        Graphics::RememberIndexBuffer(nullptr);
    }
    if (count > MaxIndices || GLContextQueue::LiveGeneration() == 0) return false;
    auto block = std::make_unique<IndexBufferDeviceBlock>();
    if (!PrepareBlock(*block, GL_ELEMENT_ARRAY_BUFFER_ARB, static_cast<std::size_t>(count) * 2, dynamic, writeOnly)) {
        ReleaseBlock(block.get());
        return false;
    }

    IndexBufferRecord& created = NewRecord();
    created.indexCount = count;
    created.dynamic = dynamic;
    created.writeOnly = writeOnly;
    created.device = block.release();
    return true;
}

void IndexBuffer::Bind() const {
    GLContextQueue::Run();
    ScopedLock lock(RenderLock);
    if (!record || !record->device || record == Graphics::BoundIndexBuffer() || !HasObject(*record->device)) return;
    GLEntry::glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, record->device->name);
    Graphics::RememberIndexBuffer(record);
}

void IndexBuffer::ReleaseDeviceObject(IndexBufferRecord& released) {
    Graphics::ForgetIndexBuffer(&released);
    if (!released.device) return;
    ReleaseBlock(released.device);
    delete released.device;
    released.device = nullptr;
}

// The locks hand out the CPU copy. An upload on the context's thread changes the buffer binding, so
// the bound buffer of that kind is forgotten and binds again at its next Bind.
template <>
BufferLock<VertexBuffer>::BufferLock(const VertexBuffer& locked, bool) : buffer(locked) {
    const VertexBufferRecord* target = buffer.GetRecord();
    if (!target || !target->device) return;
    ScopedLock lock(RenderLock);
    data = OpenLock(*target->device);
}

template <>
BufferLock<VertexBuffer>::~BufferLock() {
    const VertexBufferRecord* target = buffer.GetRecord();
    if (!data || !target || !target->device) return;
    ScopedLock lock(RenderLock);
    if (CloseLock(*target->device)) Graphics::RememberVertexBuffer(nullptr);
    data = nullptr;
}

template <>
BufferLock<IndexBuffer>::BufferLock(const IndexBuffer& locked, bool) : buffer(locked) {
    const IndexBufferRecord* target = buffer.GetRecord();
    if (!target || !target->device) return;
    ScopedLock lock(RenderLock);
    data = OpenLock(*target->device);
}

template <>
BufferLock<IndexBuffer>::~BufferLock() {
    const IndexBufferRecord* target = buffer.GetRecord();
    if (!data || !target || !target->device) return;
    ScopedLock lock(RenderLock);
    if (CloseLock(*target->device)) Graphics::RememberIndexBuffer(nullptr);
    data = nullptr;
}
