#include "model/MeshRecordTools.h"

#include "model/Weld.h"

#include <cstring>

namespace {

constexpr std::size_t MaxCollisionPositions = 65535;

}  // namespace

void WeldGeometry(ChunkGeometry& chunk) {
    std::vector<uint16_t> indices;
    std::vector<uint8_t> vertices;
    WeldVertices(chunk.vertices.data(), chunk.VertexCount(), chunk.stride, chunk.indices.data(), chunk.indices.size(),
                 indices, vertices);
    chunk.indices = std::move(indices);
    chunk.vertices = std::move(vertices);
}

void BuildCollisionLists(MeshRecord& mesh) {
    mesh.collisionPoints.clear();
    mesh.collisionIndices.clear();
    std::vector<uint8_t> positions;
    std::vector<uint16_t> indices;
    std::size_t count = 0;
    for (const ChunkRecord& chunk : mesh.chunks) {
        const ChunkGeometry& g = chunk.geometry;
        const uint32_t vertexCount = g.stride >= sizeof(Vec3) ? g.VertexCount() : 0u;
        if (count + vertexCount > MaxCollisionPositions) {
            return;
        }
        for (const uint16_t index : g.indices) {
            indices.push_back(static_cast<uint16_t>(index + count));
        }
        for (uint32_t v = 0; v < vertexCount; ++v) {
            const uint8_t* position = &g.vertices[static_cast<std::size_t>(v) * g.stride];
            positions.insert(positions.end(), position, position + sizeof(Vec3));
        }
        count += vertexCount;
    }
    WeldPoints(positions.data(), static_cast<uint32_t>(count), sizeof(Vec3), indices.data(), indices.size(),
               mesh.collisionPoints, mesh.collisionIndices);
}
