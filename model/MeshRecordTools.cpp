/*
 * Prepares and tests model descriptions while they are still plain memory. Welding swaps a chunk's
 * vertices and indices for merged ones, and the collision lists are gathered from the chunks into
 * local buffers and reach the mesh in one last step. The two reach tests walk the same description
 * and share one coordinate check, the first over vertices and collision points, the second over
 * bone places accumulated from the root down.
 */
#include "model/MeshRecordTools.h"

#include "core/Matrix4.h"
#include "model/Weld.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

// With 65535 positions the highest index is 65534, which a uint16_t still holds after the offsets
// are added.
constexpr std::size_t MaxCollisionPositions = 65535;

bool WithinReach(const float (&position)[3]) {
    for (const float c : position) {
        // The comparison is negated so that a NaN, for which every ordering test is false, fails
        // along with infinities and far values.
        if (!(std::fabs(c) <= FarthestVertex)) return false;
    }
    return true;
}

}  // namespace

void WeldGeometry(ChunkGeometry& chunk) {
    // The welded lists are built apart because WeldVertices reads the chunk's own arrays while it
    // works; they replace those arrays only once it is done.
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
        // The lists were cleared at the start and are filled only by the weld at the end, so
        // leaving here keeps them empty. Chunks of 40000 and 30000 positions stop at the second,
        // since 70000 is over the limit.
        if (count + vertexCount > MaxCollisionPositions) {
            return;
        }
        for (const uint16_t index : g.indices) {
            // If the first chunk has 4 positions, index 2 of the second becomes 6. The count must
            // therefore grow after the chunk's indices are taken, not before.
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

bool VerticesWithinReach(const ModelDescription& model) {
    for (const MeshRecord& mesh : model.meshes) {
        for (const ChunkRecord& chunk : mesh.chunks) {
            const ChunkGeometry& geometry = chunk.geometry;
            // The stride test also keeps a stride of 0 from looping forever, and the end test
            // skips an incomplete vertex at the tail.
            for (std::size_t at = 0;
                 geometry.stride >= PositionNormalStride && at + geometry.stride <= geometry.vertices.size();
                 at += geometry.stride) {
                float position[3];
                std::memcpy(position, &geometry.vertices[at], sizeof position);
                if (!WithinReach(position)) return false;
            }
        }
        for (const Vec3& point : mesh.collisionPoints) {
            if (!WithinReach({point.x, point.y, point.z})) return false;
        }
    }
    return true;
}

bool BonesWithinReach(const ModelDescription& model) {
    if (model.root < 0) {
        return true;
    }
    // Each open entry pairs a bone with its parent's finished place, so a bone is judged by its
    // whole chain of parents. A bone 6e17 from a parent that itself lies at 6e17 on the same axis
    // ends at 1.2e18 and fails, though each step alone would pass.
    std::vector<std::pair<int, Matrix4>> open = {{model.root, Matrix4::Identity()}};
    while (!open.empty()) {
        const auto [node, parent] = open.back();
        open.pop_back();
        const NodeRecord& record = model.nodes[static_cast<std::size_t>(node)].record;
        const Matrix4 place =
            Matrix4::Multiply(parent, Matrix4::FromRotationAndTranslation(record.rotation, record.position));
        const Vec3 at = place.Translation();
        if (!WithinReach({at.x, at.y, at.z})) return false;
        for (const int child : model.nodes[static_cast<std::size_t>(node)].children) {
            open.emplace_back(child, place);
        }
    }
    return true;
}
