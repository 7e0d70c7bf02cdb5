/*
 * Copies a mesh chunk's vertices and indices from its device buffers into plain memory, and from
 * memory into newly made buffers. Both directions handle the vertex buffer first and the index
 * buffer second. Reading stops at the first failure, whereas uploading attempts both and reports
 * whether either failed. On the way the vertex format is translated between the render layer's
 * enums and the stored integers.
 */
#include "model/ChunkBuffers.h"

#include "model/MeshChunk.h"

#include <cstring>

namespace {

// Casts the numbers as they are, so the format must hold known types and usages, which is what
// IsKnownFormat tells.
VertexFormat DeviceFormat(const std::vector<StoredVertexElement>& stored) {
    VertexFormat format;
    for (const StoredVertexElement& element : stored) {
        format.Add(static_cast<VertexElementType>(element.type), static_cast<VertexUsage>(element.usage));
    }
    return format;
}

std::vector<StoredVertexElement> StoredFormat(const VertexFormat& format) {
    std::vector<StoredVertexElement> stored;
    for (const VertexElement& element : format.Elements()) {
        stored.push_back({static_cast<int32_t>(element.type), static_cast<int32_t>(element.usage)});
    }
    return stored;
}

}  // namespace

bool ReadChunkGeometry(const MeshChunk& chunk, ChunkGeometry& out) {
    // Cleared first, so that a chunk lacking a buffer leaves that part empty instead of keeping
    // what the caller had in it.
    out = ChunkGeometry();
    if (const VertexBufferRecord* record = chunk.vertexBuffer.GetRecord()) {
        void* data = nullptr;
        if (record->writeOnly) {
            return false;
        }
        VertexBufferLock lock(chunk.vertexBuffer, true);
        if (!lock.GetData(data)) {
            return false;
        }
        out.format = StoredFormat(record->format);
        out.stride = static_cast<uint32_t>(record->stride);
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        // The count is widened before the multiplication, which gives the size in bytes: 100
        // vertices of stride 32 make 3200.
        out.vertices.assign(bytes, bytes + static_cast<std::size_t>(record->vertexCount) * out.stride);
    }
    if (const IndexBufferRecord* record = chunk.indexBuffer.GetRecord()) {
        void* data = nullptr;
        // The vertices may already be in out when this fails, so its content counts only when true
        // is returned.
        if (record->writeOnly) {
            return false;
        }
        IndexBufferLock lock(chunk.indexBuffer, true);
        if (!lock.GetData(data)) {
            return false;
        }
        const uint16_t* indices = static_cast<const uint16_t*>(data);
        out.indices.assign(indices, indices + record->indexCount);
    }
    return true;
}

bool UploadChunkGeometry(MeshChunk& chunk, const ChunkGeometry& geometry, bool writeOnly) {
    bool ok = true;
    // The old buffer is dropped before the new one is tried, so a failure leaves the chunk without
    // vertices, not with its former ones.
    chunk.vertexBuffer.Unload();
    // Counts whole vertices only: 70 bytes at stride 32 give 2, and the 6 bytes left over are not
    // copied.
    const uint32_t vertexCount = geometry.VertexCount();
    if (vertexCount > 0) {
        void* data = nullptr;
        VertexBuffer buffer;
        if (buffer.Create(static_cast<int32_t>(vertexCount), DeviceFormat(geometry.format),
                          static_cast<int32_t>(geometry.stride), false, writeOnly)) {
            VertexBufferLock lock(buffer, true);
            if (lock.GetData(data)) {
                std::memcpy(data, geometry.vertices.data(), static_cast<std::size_t>(vertexCount) * geometry.stride);
                chunk.vertexBuffer = buffer;
            }
        }
        // The chunk receives the buffer only after it has been filled, so an empty one here means
        // that creating or locking failed.
        ok = !chunk.vertexBuffer.IsEmpty();
    }
    chunk.indexBuffer.Unload();
    if (!geometry.indices.empty()) {
        void* data = nullptr;
        IndexBuffer buffer;
        if (buffer.Create(static_cast<uint32_t>(geometry.indices.size()), false, writeOnly)) {
            IndexBufferLock lock(buffer, true);
            if (lock.GetData(data)) {
                std::memcpy(data, geometry.indices.data(), geometry.indices.size() * sizeof(uint16_t));
                chunk.indexBuffer = buffer;
            }
        }
        // Combined with the earlier result, so good indices cannot hide a vertex buffer that
        // failed.
        ok = ok && !chunk.indexBuffer.IsEmpty();
    }
    return ok;
}
