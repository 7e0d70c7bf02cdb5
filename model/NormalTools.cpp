/*
 * Computes vertex normals in place on raw chunk bytes, reading positions and writing normals
 * through two small copy helpers. Flat normals come from the triangles, and smoothing starts from
 * those and merges them across vertices that share a place. To find such vertices it sorts them
 * into hashed grid cells and searches just the cells around each one. The centroid variant ignores
 * the triangles and needs positions alone.
 */
#include "model/NormalTools.h"

#include "core/Vec3.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {

Vec3 ReadVec3(const ChunkGeometry& chunk, uint32_t vertex, uint32_t offset) {
    Vec3 v;
    // The bytes are copied because a vertex in a byte array need not be aligned for a Vec3.
    std::memcpy(&v, &chunk.vertices[static_cast<std::size_t>(vertex) * chunk.stride + offset], sizeof v);
    return v;
}

void WriteNormal(ChunkGeometry& chunk, uint32_t vertex, Vec3 n) {
    std::memcpy(&chunk.vertices[static_cast<std::size_t>(vertex) * chunk.stride + VertexNormalOffset], &n, sizeof n);
}

Vec3 NormalizedOrZero(Vec3 v) {
    const float length = v.Length();
    // A NaN length fails this test too, so it gives (0, 0, 0) rather than spreading through the
    // normals.
    return length > 0.0f ? Vec3::Scale(v, 1.0f / length) : Vec3{0, 0, 0};
}

bool HasPositionAndNormal(const ChunkGeometry& chunk) { return chunk.stride >= PositionNormalStride; }

// Grid cells of the smoothing search. A cell is wider than the tolerance, so the vertices within
// the tolerance of a point lie in its own cell or one of the 26 around it.
constexpr double SmoothingCellSize = 1e-3;
// Converting a double too large for int64_t is undefined, so coordinates are clamped first. The
// limit also leaves room for the step of one cell either way in the search.
constexpr double CellLimit = 1e15;

int64_t CellCoordinate(float value) {
    // Rounding down keeps cells equally wide across zero: 0.0025 falls in cell 2 and -0.0005 in
    // cell -1, where truncation would put it in cell 0. A NaN must not get here, as neither clamp
    // nor the conversion handles it.
    return static_cast<int64_t>(std::clamp(std::floor(value / SmoothingCellSize), -CellLimit, CellLimit));
}

// Two different cells may get the same key and share a list. That costs time but not correctness,
// since FindGroup compares the real positions.
uint64_t CellKey(int64_t x, int64_t y, int64_t z) {
    uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<uint64_t>(z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    return h;
}

bool IsFinite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Vertices (ascending) that are not finished and lie within the tolerance of vertex i.
void FindGroup(const std::unordered_map<uint64_t, std::vector<uint32_t>>& cells, const ChunkGeometry& chunk,
               const std::vector<char>& finished, uint32_t i, std::vector<uint32_t>& group) {
    group.clear();
    const Vec3 p = ReadVec3(chunk, i, 0);
    const int64_t cx = CellCoordinate(p.x), cy = CellCoordinate(p.y), cz = CellCoordinate(p.z);
    for (int64_t dx = -1; dx <= 1; ++dx) {
        for (int64_t dy = -1; dy <= 1; ++dy) {
            for (int64_t dz = -1; dz <= 1; ++dz) {
                const auto cell = cells.find(CellKey(cx + dx, cy + dy, cz + dz));
                if (cell == cells.end()) {
                    continue;
                }
                for (const uint32_t j : cell->second) {
                    if (j != i && !finished[j] && Vec3::NearlyEqual(p, ReadVec3(chunk, j, 0), SmoothingTolerance)) {
                        group.push_back(j);
                    }
                }
            }
        }
    }
    // Ascending order makes the sum of normals independent of the order of the cells, as float
    // addition depends on its order. It also puts duplicates side by side for the next line; they
    // arise when two neighbouring cells share a key and the same list is read twice.
    std::sort(group.begin(), group.end());
    group.erase(std::unique(group.begin(), group.end()), group.end());
}

}  // namespace

void FaceNormals(ChunkGeometry& chunk) {
    if (!HasPositionAndNormal(chunk)) {
        return;
    }
    // Leftover indices that make no whole triangle are ignored: 7 indices give two triangles.
    for (std::size_t k = 0; k + 2 < chunk.indices.size(); k += 3) {
        const uint16_t i0 = chunk.indices[k], i1 = chunk.indices[k + 1], i2 = chunk.indices[k + 2];
        const Vec3 p0 = ReadVec3(chunk, i0, 0);
        // With P0 at the origin, P1 at (1, 0, 0) and P2 at (0, 1, 0) the normal is (0, 0, 1);
        // swapping P1 and P2 turns it round.
        const Vec3 n = NormalizedOrZero(Vec3::Cross(ReadVec3(chunk, i1, 0) - p0, ReadVec3(chunk, i2, 0) - p0));
        WriteNormal(chunk, i2, n);
        WriteNormal(chunk, i1, n);
        WriteNormal(chunk, i0, n);
    }
}

void SmoothNormals(ChunkGeometry& chunk) {
    FaceNormals(chunk);
    if (!HasPositionAndNormal(chunk)) {
        return;
    }
    const uint32_t count = chunk.VertexCount();
    std::unordered_map<uint64_t, std::vector<uint32_t>> cells;
    for (uint32_t i = 0; i < count; ++i) {
        const Vec3 p = ReadVec3(chunk, i, 0);
        // A position with an infinite or NaN coordinate is within the tolerance of nothing.
        if (IsFinite(p)) {
            cells[CellKey(CellCoordinate(p.x), CellCoordinate(p.y), CellCoordinate(p.z))].push_back(i);
        }
    }
    std::vector<char> finished(count, 0);
    std::vector<uint32_t> group;
    // A group gathers around its first vertex and does not chain onwards. With x at 0, 0.000008
    // and 0.000016, the first takes the second, and the third stays alone although it is within
    // the tolerance of the second.
    for (uint32_t i = 0; i < count; ++i) {
        if (finished[i]) {
            continue;
        }
        finished[i] = 1;
        if (IsFinite(ReadVec3(chunk, i, 0))) {
            FindGroup(cells, chunk, finished, i, group);
        } else {
            // The list still holds the previous vertex's group and must be emptied, so that this
            // vertex just has its own normal normalised.
            group.clear();
        }
        // The whole group is read before any normal in it is written, so no sum includes an
        // already smoothed normal.
        Vec3 sum = ReadVec3(chunk, i, VertexNormalOffset);
        for (const uint32_t j : group) {
            finished[j] = 1;
            sum += ReadVec3(chunk, j, VertexNormalOffset);
        }
        const Vec3 n = NormalizedOrZero(sum);
        WriteNormal(chunk, i, n);
        for (const uint32_t j : group) {
            WriteNormal(chunk, j, n);
        }
    }
}

void NormalsFromCentroid(ChunkGeometry& chunk) {
    const uint32_t count = chunk.VertexCount();
    // The count is a divisor below, so an empty chunk has to leave here.
    if (!HasPositionAndNormal(chunk) || count == 0) {
        return;
    }
    Vec3 sum = {0, 0, 0};
    for (uint32_t i = 0; i < count; ++i) {
        sum += ReadVec3(chunk, i, 0);
    }
    const float n = static_cast<float>(count);
    const Vec3 centroid = {sum.x / n, sum.y / n, sum.z / n};
    for (uint32_t i = 0; i < count; ++i) {
        // Two vertices at x 0 and 2 have their centroid at 1 and get the normals (-1, 0, 0) and
        // (1, 0, 0).
        WriteNormal(chunk, i, NormalizedOrZero(ReadVec3(chunk, i, 0) - centroid));
    }
}
