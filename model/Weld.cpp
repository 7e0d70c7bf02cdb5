/*
 * Merges equal elements by hashing their raw bytes. DistinctElements fills two tables: kept lists
 * the input positions to copy to the output, and its result takes an old index to its new one.
 * RemapIndices then applies that second table to the index list.
 */
#include "model/Weld.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {

// For every input element (size bytes read every stride bytes), the position of its first equal
// element among the distinct ones; distinct elements are appended to kept in order.
std::vector<uint32_t> DistinctElements(const uint8_t* data, uint32_t count, uint32_t stride, uint32_t size,
                                       std::vector<uint32_t>& kept) {
    std::vector<uint32_t> positions(count);
    std::unordered_map<std::string_view, uint32_t> seen;
    seen.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        // The key is a view into the caller's data, not a copy. Equality is by bits, so 0.0 and
        // -0.0 stay apart.
        const std::string_view bytes(reinterpret_cast<const char*>(data) + static_cast<std::size_t>(i) * stride, size);
        // For a known key emplace changes nothing and returns the old entry. Elements A, B, A give
        // kept {0, 1} and positions {0, 1, 0}.
        const auto inserted = seen.emplace(bytes, static_cast<uint32_t>(kept.size()));
        if (inserted.second) {
            kept.push_back(i);
        }
        positions[i] = inserted.first->second;
    }
    return positions;
}

void RemapIndices(const uint16_t* indices, std::size_t indexCount, const std::vector<uint32_t>& positions,
                  std::vector<uint16_t>& outIndices) {
    outIndices.assign(indices, indices + indexCount);
    for (uint16_t& index : outIndices) {
        if (index < positions.size()) {
            // The narrowing loses nothing: an element's new position is never above its old index,
            // which fitted in 16 bits.
            index = static_cast<uint16_t>(positions[index]);
        }
    }
}

}  // namespace

void WeldVertices(const uint8_t* vertices, uint32_t vertexCount, uint32_t stride, const uint16_t* indices,
                  std::size_t indexCount, std::vector<uint16_t>& outIndices, std::vector<uint8_t>& outVertices) {
    std::vector<uint32_t> kept;
    const std::vector<uint32_t> positions = DistinctElements(vertices, vertexCount, stride, stride, kept);
    outVertices.resize(kept.size() * static_cast<std::size_t>(stride));
    for (std::size_t k = 0; k < kept.size(); ++k) {
        std::memcpy(&outVertices[k * stride], vertices + static_cast<std::size_t>(kept[k]) * stride, stride);
    }
    RemapIndices(indices, indexCount, positions, outIndices);
}

void WeldPoints(const uint8_t* points, uint32_t pointCount, uint32_t stride, const uint16_t* indices,
                std::size_t indexCount, std::vector<Vec3>& outPoints, std::vector<uint16_t>& outIndices) {
    std::vector<uint32_t> kept;
    // Only the first 12 bytes of each stride are compared, so points differing in later bytes
    // still merge.
    const std::vector<uint32_t> positions = DistinctElements(points, pointCount, stride, sizeof(Vec3), kept);
    outPoints.resize(kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k) {
        std::memcpy(&outPoints[k], points + static_cast<std::size_t>(kept[k]) * stride, sizeof(Vec3));
    }
    RemapIndices(indices, indexCount, positions, outIndices);
}
