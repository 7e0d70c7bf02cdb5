#include <memory>

#include "core/ScopedLock.h"
#include "render/BufferBinding.h"
#include "render/Graphics.h"
#include "render/IndexBuffer.h"
#include "render/VertexBuffer.h"
#include "render/gl/GLExtensions.h"
#include "render/gl/GLPrivate.h"
#include "render/gl/GLResources.h"

// Buffers are not lost with the context, so they register no device callbacks.
struct VertexBufferDeviceBlock {
    GLuint name = 0;
    GLenum usage = GL_STATIC_DRAW_ARB;
};

struct IndexBufferDeviceBlock {
    GLuint name = 0;
    GLenum usage = GL_STATIC_DRAW_ARB;
};

namespace {

constexpr GLuint TexCoordUnits = 4;

GLenum UsageHint(bool dynamic, bool writeOnly) {
    if (dynamic) return writeOnly ? GL_DYNAMIC_DRAW_ARB : GL_DYNAMIC_COPY_ARB;
    return writeOnly ? GL_STATIC_DRAW_ARB : GL_STATIC_COPY_ARB;
}

GLenum ComponentType(VertexElementType type) { return type == VertexElementType::Color ? GL_UNSIGNED_BYTE : GL_FLOAT; }

const void* Offset(int32_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }

// Generates a buffer on target with count bytes and the hint; 0 when refused.
GLuint MakeBuffer(GLenum target, GLsizeiptrARB bytes, GLenum usage, const char* label) {
    GLDeferredDeletes::Flush();
    Graphics::ClearErrors();
    GLuint name = 0;
    GLEntry::glGenBuffersARB(1, &name);
    if (name == 0) return 0;
    GLEntry::glBindBufferARB(target, name);
    GLEntry::glBufferDataARB(target, bytes, nullptr, usage);
    if (Graphics::CheckErrors(label, false)) {
        GLEntry::glDeleteBuffersARB(1, &name);
        return 0;
    }
    return name;
}

void* MapBuffer(GLenum target, GLuint name, bool writeOnly) {
    GLEntry::glBindBufferARB(target, name);
    return GLEntry::glMapBufferARB(target, writeOnly ? GL_WRITE_ONLY_ARB : GL_READ_WRITE_ARB);
}

void UnmapBuffer(GLenum target, GLuint name) {
    GLEntry::glBindBufferARB(target, name);
    GLEntry::glUnmapBufferARB(target);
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

void UnbindVertexBuffer() {
    GLEntry::glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    DisableVertexArrays();
    RememberVertexBuffer(nullptr);
}

void UnbindIndexBuffer() {
    glDisableClientState(GL_INDEX_ARRAY);
    GLEntry::glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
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
    GLEntry::glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    Graphics::DisableVertexArrays();
    Graphics::RememberVertexBuffer(nullptr);
    if (count < 0 || stride < 0) return false;
    auto block = std::make_unique<VertexBufferDeviceBlock>();
    block->usage = UsageHint(dynamic, writeOnly);
    block->name = MakeBuffer(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(count) * stride, block->usage,
                             "Error making Vertex Buffer:\n");
    if (block->name == 0) return false;

    VertexBufferRecord& created = NewRecord();
    created.vertexCount = count;
    created.stride = stride;
    created.format = format;
    created.dynamic = dynamic;
    created.writeOnly = writeOnly;
    created.device = block.release();
    return true;
}

void VertexBuffer::Bind() const {
    if (!record || !record->device || record == Graphics::BoundVertexBuffer()) return;
    ScopedLock lock(RenderLock);
    GLDeferredDeletes::Flush();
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
    if (Graphics::BoundVertexBuffer() == &released) Graphics::RememberVertexBuffer(nullptr);
    if (!released.device) return;
    GLDeferredDeletes::Delete(GLDeferredDeletes::ObjectKind::Buffer, released.device->name);
    delete released.device;
    released.device = nullptr;
}

bool IndexBuffer::Create(uint32_t count, bool dynamic, bool writeOnly) {
    ScopedLock lock(RenderLock);
    Unload();
    glDisableClientState(GL_INDEX_ARRAY);
    GLEntry::glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
    Graphics::RememberIndexBuffer(nullptr);
    if (count > MaxIndices) return false;
    auto block = std::make_unique<IndexBufferDeviceBlock>();
    block->usage = UsageHint(dynamic, writeOnly);
    block->name = MakeBuffer(GL_ELEMENT_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(count) * 2, block->usage,
                             "Error making Index Buffer:");
    if (block->name == 0) return false;

    IndexBufferRecord& created = NewRecord();
    created.indexCount = count;
    created.dynamic = dynamic;
    created.writeOnly = writeOnly;
    created.device = block.release();
    return true;
}

void IndexBuffer::Bind() const {
    if (!record || !record->device || record == Graphics::BoundIndexBuffer()) return;
    ScopedLock lock(RenderLock);
    GLDeferredDeletes::Flush();
    GLEntry::glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, record->device->name);
    Graphics::RememberIndexBuffer(record);
}

void IndexBuffer::ReleaseDeviceObject(IndexBufferRecord& released) {
    if (Graphics::BoundIndexBuffer() == &released) Graphics::RememberIndexBuffer(nullptr);
    if (!released.device) return;
    GLDeferredDeletes::Delete(GLDeferredDeletes::ObjectKind::Buffer, released.device->name);
    delete released.device;
    released.device = nullptr;
}

template <>
BufferLock<VertexBuffer>::BufferLock(const VertexBuffer& locked, bool) : buffer(locked) {
    const VertexBufferRecord* target = buffer.GetRecord();
    if (!target || !target->device) return;
    ScopedLock lock(RenderLock);
    data = MapBuffer(GL_ARRAY_BUFFER_ARB, target->device->name, target->writeOnly);
    Graphics::RememberVertexBuffer(nullptr);
}

template <>
BufferLock<VertexBuffer>::~BufferLock() {
    const VertexBufferRecord* target = buffer.GetRecord();
    if (!data || !target || !target->device) return;
    ScopedLock lock(RenderLock);
    UnmapBuffer(GL_ARRAY_BUFFER_ARB, target->device->name);
    data = nullptr;
    Graphics::RememberVertexBuffer(nullptr);
}

template <>
BufferLock<IndexBuffer>::BufferLock(const IndexBuffer& locked, bool) : buffer(locked) {
    const IndexBufferRecord* target = buffer.GetRecord();
    if (!target || !target->device) return;
    ScopedLock lock(RenderLock);
    data = MapBuffer(GL_ELEMENT_ARRAY_BUFFER_ARB, target->device->name, target->writeOnly);
    Graphics::RememberIndexBuffer(nullptr);
}

template <>
BufferLock<IndexBuffer>::~BufferLock() {
    const IndexBufferRecord* target = buffer.GetRecord();
    if (!data || !target || !target->device) return;
    ScopedLock lock(RenderLock);
    UnmapBuffer(GL_ELEMENT_ARRAY_BUFFER_ARB, target->device->name);
    data = nullptr;
    Graphics::RememberIndexBuffer(nullptr);
}
