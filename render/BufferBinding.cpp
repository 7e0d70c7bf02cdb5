#include "render/BufferBinding.h"

#include "render/IndexBuffer.h"
#include "render/VertexBuffer.h"

namespace {

VertexBufferRecord* boundVertexBuffer = nullptr;
IndexBufferRecord* boundIndexBuffer = nullptr;

}  // namespace

namespace Graphics {

VertexBufferRecord* BoundVertexBuffer() { return boundVertexBuffer; }
IndexBufferRecord* BoundIndexBuffer() { return boundIndexBuffer; }
void RememberVertexBuffer(VertexBufferRecord* record) { boundVertexBuffer = record; }
void RememberIndexBuffer(IndexBufferRecord* record) { boundIndexBuffer = record; }

void ForgetBoundBuffers() {
    boundVertexBuffer = nullptr;
    boundIndexBuffer = nullptr;
}

}  // namespace Graphics

void VertexBuffer::Unload() {
    if (record && record == Graphics::BoundVertexBuffer()) Graphics::UnbindVertexBuffer();
    Release();
}

void IndexBuffer::Unload() {
    if (record && record == Graphics::BoundIndexBuffer()) Graphics::UnbindIndexBuffer();
    Release();
}
