#pragma once

#include <cstdint>

struct IndexBufferRecord;
struct VertexBufferRecord;

// The buffers bound for drawing, and the draws from them. Binding and drawing run on the main thread;
// the remembered buffers may also be forgotten from the thread that releases a buffer.
namespace Graphics {

// No buffer on stream 0 / no index buffer; the remembered one is forgotten.
void UnbindVertexBuffer();
void UnbindIndexBuffer();
// The remembered buffers, null when none.
VertexBufferRecord* BoundVertexBuffer();
IndexBufferRecord* BoundIndexBuffer();
// Forgets both remembered buffers without touching the device: called by code that changed the
// device's buffer bindings itself (immediate-mode drawing), so that the next Bind binds again.
void ForgetBoundBuffers();
// Records a bind (null forgets); used by the buffer handles.
void RememberVertexBuffer(VertexBufferRecord* record);
void RememberIndexBuffer(IndexBufferRecord* record);
// Forgets the record when it is the remembered one, in one step that a bind on another thread cannot
// split; true when it was. Used when a buffer's device object goes.
bool ForgetVertexBuffer(const VertexBufferRecord* record);
bool ForgetIndexBuffer(const IndexBufferRecord* record);

// A triangle list of count triangles from the bound vertex buffer, from firstVertex.
void DrawTriangles(uint32_t count, uint32_t firstVertex);
// A line list of count lines, from vertex 0.
void DrawLines(uint32_t count);
// count points, from vertex 0.
void DrawPoints(uint32_t count);
// An indexed triangle list of count triangles from index 0 over the bound vertex buffer's whole
// vertex count; nothing unless a vertex and an index buffer are bound.
void DrawIndexedTriangles(uint32_t count);

}  // namespace Graphics
