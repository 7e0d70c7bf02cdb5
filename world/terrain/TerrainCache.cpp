/*
 * Saves a built terrain as one binary block and restores it from there. WriteCache makes the whole
 * block in memory through WriteCacheBytes, puts it in the file and then records what it was built
 * from. ReadCache loads the file whole and hands it to ReadCacheBytes, which parses the fields and
 * then tests them against each other. The fields carry no tags, so writer and reader must keep the
 * same order and widths.
 */
#include "world/terrain/Terrain.h"

#include "core/ByteStream.h"
#include "core/FileUtil.h"
#include "core/GamePath.h"
#include "core/ScopedLock.h"
#include "model/CacheSource.h"
#include "model/FileBytes.h"
#include "model/MeshChunk.h"
#include "render/RenderLock.h"
#include "world/terrain/LandLimit.h"
#include "world/terrain/TerrainCachePaths.h"
#include "world/terrain/TerrainCacheSource.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>

namespace {

// The first word of a cache. ReadCacheBytes refuses any other value, so a change to the layout
// below needs a new one.
constexpr uint32_t kCacheMagic = 24;

// The vertices go out as they lie in memory, which makes the layout of TerrainVertex part of the
// format. WriteCacheBytes has already refused lists too long for the 16-bit count.
void PutVertices(std::vector<uint8_t>& out, const std::vector<TerrainVertex>& vertices) {
    PutU16(out, static_cast<uint16_t>(vertices.size()));
    PutBytes(out, vertices.data(), vertices.size() * sizeof(TerrainVertex));
}

bool ReadVertices(ByteReader& in, std::vector<TerrainVertex>& out) {
    const uint16_t count = in.U16();
    const uint8_t* bytes = in.Take(static_cast<std::size_t>(count) * sizeof(TerrainVertex));
    out.assign(count, {});
    if (bytes && count > 0) {
        std::memcpy(out.data(), bytes, out.size() * sizeof(TerrainVertex));
    }
    return bytes != nullptr;
}

// A mesh record: a mesh without chunks (a cell that a lower level of detail leaves empty) is its name
// and a chunk count of 0, which the model records' writer does not make.
bool PutMeshRecord(std::vector<uint8_t>& out, const Mesh& mesh) {
    if (mesh.ChunkCount() > 0) {
        return mesh.Write(out);
    }
    const std::string name = mesh.Data() ? mesh.Data()->name : std::string();
    // The length has one byte, so a name holds 255 characters at most. The name "abc" gives the
    // five bytes 3, 'a', 'b', 'c', 0.
    if (name.size() > std::numeric_limits<uint8_t>::max()) {
        return false;
    }
    PutU8(out, static_cast<uint8_t>(name.size()));
    PutBytes(out, name.data(), name.size());
    PutU8(out, 0);
    return true;
}

// No count goes ahead of the values: ReadGrid takes exactly kGridCells of them, so a grid of
// another size would shift the fields after it.
template <typename T>
void PutGrid(std::vector<uint8_t>& out, const std::vector<T>& grid) {
    PutBytes(out, grid.data(), grid.size() * sizeof(T));
}

template <typename T>
bool ReadGrid(ByteReader& in, std::vector<T>& grid) {
    const uint8_t* bytes = in.Take(Terrain::kGridCells * sizeof(T));
    grid.resize(Terrain::kGridCells);
    if (bytes) {
        std::memcpy(grid.data(), bytes, grid.size() * sizeof(T));
    }
    return bytes != nullptr;
}

bool AllFinite(std::initializer_list<float> values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// The extent is the bounds of the land's points (with the origin), as the build computes it: grass
// and trees size their work from it, so an extent the points do not give marks a damaged cache.
bool ExtentFitsLand(const std::vector<TerrainVertex>& land, float minX, float maxX, float minY, float maxY) {
    // Starting at 0 brings the origin into the bounds: points with x from 10 to 50 give lowX 0 and
    // highX 50.
    float lowX = 0.0f, highX = 0.0f, lowY = 0.0f, highY = 0.0f;
    for (const TerrainVertex& v : land) {
        // std::min and std::max keep their first argument when the second is NaN, so without this
        // test such a point would pass unnoticed.
        if (!AllFinite({v.position.x, v.position.y, v.position.z})) {
            return false;
        }
        lowX = std::min(lowX, v.position.x);
        highX = std::max(highX, v.position.x);
        lowY = std::min(lowY, v.position.y);
        highY = std::max(highY, v.position.y);
    }
    return lowX == minX && highX == maxX && lowY == minY && highY == maxY;
}

// Samples a land within the limit gives: the bots' walk map holds the heights as whole numbers.
bool GridsSound(const std::vector<float>& attributes, const std::vector<Vec3>& normals,
                const std::vector<float>& heights) {
    return std::all_of(attributes.begin(), attributes.end(), [](float v) { return std::isfinite(v); }) &&
           std::all_of(normals.begin(), normals.end(),
                       [](Vec3 n) {
                           return AllFinite({n.x, n.y, n.z});
                       }) &&
           std::all_of(heights.begin(), heights.end(), [](float h) { return WithinLandLimit(h); });
}

}  // namespace

// Appends to out. A mesh that cannot be written ends the work with part of a block already there,
// so on false the caller has to drop the buffer.
bool Terrain::WriteCacheBytes(std::vector<uint8_t>& out) const {
    // One count is written for the three mesh lists and the rectangles together, so all four must
    // have the same length.
    const std::size_t n = lodMeshes[0].size();
    constexpr std::size_t limit = std::numeric_limits<uint16_t>::max();
    // Counts that do not fit their 16-bit fields would write a file that reads back wrong.
    if (n > limit || rectangles.size() != n || lodMeshes[1].size() != n || lodMeshes[2].size() != n ||
        lodVertices[0].size() > limit || lodVertices[1].size() > limit || lodVertices[2].size() > limit ||
        !HasGrids() || segmentGrid.size() != kGridCells) {
        return false;
    }
    PutU32(out, kCacheMagic);
    PutU32(out, kGridSize);
    for (float v : {minX, maxX, minY, maxY}) {
        PutFloat(out, v);
    }
    for (float v : matrix.m) {
        PutFloat(out, v);
    }
    PutU16(out, static_cast<uint16_t>(n));
    // Each mesh is made in a buffer of its own first because its length goes ahead of it. The
    // reader bounds the mesh by that length and checks that exactly so much was consumed.
    std::vector<uint8_t> record;
    for (const auto& meshes : lodMeshes) {
        for (const Mesh& mesh : meshes) {
            record.clear();
            if (!PutMeshRecord(record, mesh) || record.size() > std::numeric_limits<uint32_t>::max()) {
                return false;
            }
            PutU32(out, static_cast<uint32_t>(record.size()));
            PutBytes(out, record.data(), record.size());
        }
    }
    for (const SegmentRect& r : rectangles) {
        for (float v : {r.minX, r.maxX, r.minY, r.maxY}) {
            PutFloat(out, v);
        }
    }
    for (const auto& vertices : lodVertices) {
        PutVertices(out, vertices);
    }
    PutGrid(out, attributeGrid);
    PutGrid(out, normalGrid);
    PutGrid(out, heightGrid);
    PutGrid(out, segmentGrid);
    for (float v : {minHeight, meanHeight, maxHeight}) {
        PutFloat(out, v);
    }
    return true;
}

void Terrain::WriteCache(const std::string& path, const std::string& modelPath) const {
    ScopedLock lock(RenderLock);
    std::vector<uint8_t> bytes;
    if (!WriteCacheBytes(bytes)) {
        return;
    }
    CreateDirectories(path);
    // The old record goes before the file is overwritten, so a write that stops half way leaves no
    // record that vouches for the partial file.
    RemoveCacheSource(path);
    FILE* file = OpenGamePath(path, "wb");
    if (!file) {
        return;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes what is still buffered and can fail after a full fwrite, so both results
    // count. The record also measures the collision grid's file, which therefore has to be written
    // before this call.
    if (std::fclose(file) == 0 && written) {
        WriteTerrainCacheSource(modelPath, path, TerrainCollisionPath(TerrainCacheStem(modelPath)));
    }
}

bool Terrain::ReadCache(const std::string& path) {
    // ReadCacheBytes takes RenderLock again on the same thread, so the lock has to be one that
    // allows nesting.
    ScopedLock lock(RenderLock);
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        return false;
    }
    return ReadCacheBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Reads straight into the members, so a false result leaves the terrain partly overwritten and not
// fit for use.
bool Terrain::ReadCacheBytes(const uint8_t* bytes, std::size_t size) {
    ScopedLock lock(RenderLock);
    ByteReader in(bytes, size);
    if (in.U32() != kCacheMagic || in.U32() != kGridSize) {
        return false;
    }
    minX = in.Float();
    maxX = in.Float();
    minY = in.Float();
    maxY = in.Float();
    width = maxX - minX;
    depth = maxY - minY;
    for (float& v : matrix.m) {
        v = in.Float();
    }
    const uint16_t n = in.U16();
    for (auto& meshes : lodMeshes) {
        meshes.clear();
        meshes.reserve(n);
        for (uint16_t i = 0; i < n; ++i) {
            const uint32_t length = in.U32();
            // The length is checked against what the file holds before anything is made of it.
            const uint8_t* record = in.Take(length);
            if (!record) {
                return false;
            }
            meshes.emplace_back();
            if (meshes.back().Read(record, length, false) != length) {
                return false;
            }
        }
    }
    rectangles.resize(n);
    for (SegmentRect& r : rectangles) {
        // Braced initializers are evaluated left to right, unlike function arguments, so the four
        // floats are taken in the order they were written.
        r = {in.Float(), in.Float(), in.Float(), in.Float()};
    }
    // The results of the list and grid reads are not looked at one by one; the Failed test below
    // catches a short read before the values are checked.
    for (auto& vertices : lodVertices) {
        ReadVertices(in, vertices);
    }
    ReadGrid(in, attributeGrid);
    ReadGrid(in, normalGrid);
    ReadGrid(in, heightGrid);
    ReadGrid(in, segmentGrid);
    minHeight = in.Float();
    meanHeight = in.Float();
    maxHeight = in.Float();
    if (in.Failed()) {
        return false;
    }
    std::vector<Vec3> land(lodVertices[0].size());
    std::transform(lodVertices[0].begin(), lodVertices[0].end(), land.begin(),
                   [](const TerrainVertex& v) { return v.position; });
    if (!ExtentFitsLand(lodVertices[0], minX, maxX, minY, maxY) || !LandSound(land) ||
        !GridsSound(attributeGrid, normalGrid, heightGrid) || !AllFinite({minHeight, meanHeight, maxHeight}) ||
        !std::all_of(std::begin(matrix.m), std::end(matrix.m), [](float v) { return std::isfinite(v); })) {
        return false;
    }
    // Segment numbers index the segments: one past them would be read as a segment.
    for (int32_t& segment : segmentGrid) {
        // With 64 segments the accepted numbers are -1 to 63.
        if (segment >= static_cast<int32_t>(n) || segment < -1) {
            return false;
        }
    }
    return true;
}
