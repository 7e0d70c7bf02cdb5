#pragma once

// The plain quadratic procedures that the model tools must reproduce exactly: smoothing by
// comparing every vertex with every later one, welding by comparing every vertex with every kept
// one. Tests and benchmarks compare the fast tools with these.

#include "core/Vec3.h"
#include "model/ChunkGeometry.h"
#include "model/NormalTools.h"

#include <cstring>
#include <vector>

namespace PlainReference {

inline Vec3 At(const ChunkGeometry& c, uint32_t v, uint32_t offset) {
    Vec3 p;
    std::memcpy(&p, &c.vertices[static_cast<std::size_t>(v) * c.stride + offset], sizeof p);
    return p;
}

inline void SmoothNormals(ChunkGeometry& chunk) {
    FaceNormals(chunk);
    const uint32_t count = chunk.VertexCount();
    std::vector<char> finished(count, 0);
    for (uint32_t i = 0; i < count; ++i) {
        if (finished[i]) {
            continue;
        }
        std::vector<uint32_t> group = {i};
        for (uint32_t j = 0; j < count; ++j) {
            if (j != i && !finished[j] && Vec3::NearlyEqual(At(chunk, i, 0), At(chunk, j, 0), SmoothingTolerance)) {
                group.push_back(j);
            }
        }
        Vec3 sum = At(chunk, i, VertexNormalOffset);
        finished[i] = 1;
        for (std::size_t k = 1; k < group.size(); ++k) {
            finished[group[k]] = 1;
            sum += At(chunk, group[k], VertexNormalOffset);
        }
        const float length = sum.Length();
        const Vec3 n = length > 0.0f ? sum * (1.0f / length) : Vec3{0, 0, 0};
        for (const uint32_t g : group) {
            std::memcpy(&chunk.vertices[static_cast<std::size_t>(g) * chunk.stride + VertexNormalOffset], &n, sizeof n);
        }
    }
}

// Element size bytes read every stride bytes; out receives the kept elements' bytes.
inline void Weld(const uint8_t* data, uint32_t count, uint32_t stride, uint32_t size, const uint16_t* indices,
                 std::size_t indexCount, std::vector<uint16_t>& outIndices, std::vector<uint8_t>& out) {
    outIndices.assign(indices, indices + indexCount);
    out.clear();
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* vertex = data + static_cast<std::size_t>(i) * stride;
        const std::size_t kept = out.size() / size;
        bool matched = false;
        for (std::size_t k = kept; k-- > 0;) {
            if (std::memcmp(&out[k * size], vertex, size) == 0) {
                for (uint16_t& index : outIndices) {
                    if (index == i) {
                        index = static_cast<uint16_t>(k);
                    }
                }
                matched = true;
                break;
            }
        }
        if (!matched) {
            out.insert(out.end(), vertex, vertex + size);
            if (kept != i) {
                for (uint16_t& index : outIndices) {
                    if (index == i) {
                        index = static_cast<uint16_t>(kept);
                    }
                }
            }
        }
    }
}

}  // namespace PlainReference
