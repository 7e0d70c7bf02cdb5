#pragma once

#include "core/Vec3.h"
#include "model/ChunkGeometry.h"

#include <cstring>
#include <initializer_list>
#include <vector>

// Builds chunks of test geometry: PNT2 (32 bytes) or PNC (28 bytes) vertices from positions.
struct ChunkBuilder {
    ChunkGeometry chunk;

    explicit ChunkBuilder(bool colourFormat = false) {
        chunk.stride = colourFormat ? 28 : 32;
        chunk.format = colourFormat ? std::vector<StoredVertexElement>{{2, 0}, {2, 1}, {4, 2}}
                                    : std::vector<StoredVertexElement>{{2, 0}, {2, 1}, {1, 3}};
    }
    // Normal zero; the remaining bytes hold the tag (u for PNT2, the colour for PNC).
    ChunkBuilder& Vertex(Vec3 p, float tag = 0.0f) {
        const std::size_t at = chunk.vertices.size();
        chunk.vertices.resize(at + chunk.stride, 0);
        std::memcpy(&chunk.vertices[at], &p, sizeof p);
        std::memcpy(&chunk.vertices[at + 24], &tag, sizeof tag);
        return *this;
    }
    ChunkBuilder& Indices(std::initializer_list<uint16_t> list) {
        chunk.indices.insert(chunk.indices.end(), list);
        return *this;
    }
};

inline Vec3 NormalOf(const ChunkGeometry& chunk, uint32_t vertex) {
    Vec3 n;
    std::memcpy(&n, &chunk.vertices[static_cast<std::size_t>(vertex) * chunk.stride + VertexNormalOffset], sizeof n);
    return n;
}
