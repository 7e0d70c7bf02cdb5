/*
 * Carries land geometry from a stored chunk into memory and from there into a mesh.
 * PrepareLandGeometry checks the chunk's layout, copies its vertices and, when asked, passes them
 * to WeldTerrainVertices, which merges near duplicates with the help of a spatial hash.
 * MakeTerrainMesh goes the other way, packing a triangle list into a record of at most one chunk
 * and handing it to the mesh.
 */
#include "world/terrain/TerrainGeometry.h"

#include "model/ChunkBuffers.h"
#include "model/Mesh.h"
#include "model/MeshChunk.h"
#include "model/MeshRecord.h"
#include "model/MeshRecordTools.h"
#include "world/terrain/PointHash.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kWeldPosition = 0.0012f;
constexpr float kWeldNormal = 0.005f;
constexpr float kWeldAttribute = 0.005f;
// Matching positions differ by at most 0.0012 on an axis, so with cells of 0.01 they lie in the
// same cell or in adjoining ones.
constexpr float kWeldCell = 0.01f;  // wider than the position tolerance
constexpr uint32_t kLandStride = 32;

// Each axis is tested alone, so the tolerance is a box and not a sphere.
bool Within(Vec3 a, Vec3 b, float limit) {
    return std::fabs(a.x - b.x) <= limit && std::fabs(a.y - b.y) <= limit && std::fabs(a.z - b.z) <= limit;
}

bool Matches(const TerrainVertex& a, const TerrainVertex& b) {
    return Within(a.position, b.position, kWeldPosition) && Within(a.normal, b.normal, kWeldNormal) &&
           std::fabs(a.attribute - b.attribute) < kWeldAttribute;
}

const std::vector<StoredVertexElement>& TerrainStoredFormat() {
    static const std::vector<StoredVertexElement> format = {{2, 0}, {2, 1}, {0, 3}};
    return format;
}

const std::vector<StoredVertexElement>& LandStoredFormat() {
    static const std::vector<StoredVertexElement> format = {{2, 0}, {2, 1}, {1, 3}};
    return format;
}

// Order counts: the same elements in another sequence are another format, because the bytes are
// copied by position.
bool SameFormat(const std::vector<StoredVertexElement>& a, const std::vector<StoredVertexElement>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].type != b[i].type || a[i].usage != b[i].usage) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The search from the newest kept vertex back finds the highest-numbered match; the hash finds the
// same one without walking every kept vertex.
void WeldTerrainVertices(const std::vector<TerrainVertex>& vertices, const std::vector<uint32_t>& indices,
                         std::vector<TerrainVertex>& outVertices, std::vector<uint32_t>& outIndices) {
    outVertices.clear();
    // For each input vertex, the number of the kept vertex that stands for it.
    std::vector<uint32_t> remap(vertices.size());
    PointHash hash(kWeldCell);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const TerrainVertex& v = vertices[i];
        bool found = false;
        uint32_t best = 0;
        hash.ForEachNear(v.position, [&](uint32_t kept) {
            // Candidates may come in any order, so the highest matching number is retained.
            // Comparison is with kept vertices only, so merging does not chain: for x at 0, 0.001
            // and 0.002 with all else equal, the second joins the first, but the third is 0.002
            // away from it and is kept.
            if ((!found || kept > best) && Matches(outVertices[kept], v)) {
                best = kept;
                found = true;
            }
        });
        if (!found) {
            // The number stored in the hash is the vertex's position in outVertices, which is why
            // it is taken before the push.
            best = static_cast<uint32_t>(outVertices.size());
            outVertices.push_back(v);
            hash.Add(v.position, best);
        }
        remap[i] = best;
    }
    outIndices.resize(indices.size());
    for (std::size_t k = 0; k < indices.size(); ++k) {
        // An index past the vertices is passed through unchanged, as remap has no entry for it.
        // Triangles whose corners have merged stay in the list with repeated indices.
        outIndices[k] = indices[k] < remap.size() ? remap[indices[k]] : indices[k];
    }
}

bool PrepareLandGeometry(const ChunkGeometry& chunk, bool weld, TerrainGeometry& out) {
    // All checks come before out is touched, so a refused chunk leaves it as it was. The copy
    // below relies on the stride and format found here.
    if (chunk.stride != kLandStride || !SameFormat(chunk.format, LandStoredFormat()) || !chunk.IndicesInRange()) {
        return false;
    }
    std::vector<TerrainVertex> vertices(chunk.VertexCount());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // Source vertices start every 32 bytes, the third one at byte 64; the shorter
        // TerrainVertex takes the leading bytes and leaves the rest behind.
        std::memcpy(&vertices[i], &chunk.vertices[i * kLandStride], sizeof(TerrainVertex));
    }
    if (!weld) {
        out.vertices = std::move(vertices);
        out.indices = chunk.indices;
        return true;
    }
    std::vector<uint32_t> welded;
    WeldTerrainVertices(vertices, std::vector<uint32_t>(chunk.indices.begin(), chunk.indices.end()), out.vertices,
                        welded);
    // Narrowing back to 16 bits loses nothing: a vertex is replaced by a kept one whose number is
    // no higher than its own.
    out.indices.assign(welded.begin(), welded.end());
    return true;
}

bool MakeTerrainMesh(Mesh& mesh, const std::string& name, const TerrainGeometry& geometry) {
    MeshRecord record;
    record.name = name;
    // Empty geometry gives a record without chunks, which still goes through the steps below.
    if (!geometry.vertices.empty()) {
        ChunkRecord chunk;
        chunk.geometry.format = TerrainStoredFormat();
        chunk.geometry.stride = sizeof(TerrainVertex);
        chunk.geometry.vertices.resize(geometry.vertices.size() * sizeof(TerrainVertex));
        std::memcpy(chunk.geometry.vertices.data(), geometry.vertices.data(), chunk.geometry.vertices.size());
        chunk.geometry.indices = geometry.indices;
        record.chunks.push_back(std::move(chunk));
    }
    // The chunk has to be in the record by now, since the lists are built from the record.
    BuildCollisionLists(record);
    MeshUpload upload;
    upload.strict = true;
    return mesh.FromRecord(record, upload);
}
