#include "world/terrain/TerrainCollision.h"

#include "core/Triangle.h"
#include "core/TriangleShapeTests.h"
#include "world/terrain/LandWeld.h"
#include "world/terrain/TriangleBins.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

namespace {

// Drops each entry from position `from` on that an earlier position already lists; the rest, and
// every entry before `from`, keep their order. Sorting the positions by entry costs a long list no
// more than n log n, and the frame's many short lists two allocations each.
void DropRelisted(CellList& list, std::size_t from) {
    std::vector<std::pair<int32_t, std::size_t>> byEntry(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        byEntry[i] = {list[i].entry, i};
    }
    std::sort(byEntry.begin(), byEntry.end());
    std::vector<unsigned char> relisted(list.size(), 0);
    for (std::size_t i = 1; i < byEntry.size(); ++i) {
        if (byEntry[i].first == byEntry[i - 1].first) {
            relisted[byEntry[i].second] = 1;
        }
    }
    std::size_t kept = from;
    for (std::size_t i = from; i < list.size(); ++i) {
        if (!relisted[i]) {
            list[kept++] = list[i];
        }
    }
    list.resize(kept);
}

// The remainder of value by size taken in [0, size).
int32_t FloorMod(int64_t value, int32_t size) {
    const int64_t m = value % size;
    return static_cast<int32_t>(m < 0 ? m + size : m);
}

int32_t Snap(int32_t value, int32_t offset, int32_t size) {
    return value - FloorMod(static_cast<int64_t>(value) + offset, size);
}

// Coordinates beyond any land (or not numbers) land in a far cell that no grid holds.
int32_t FloorToInt(float v) {
    constexpr float kFar = 1e9f;
    return static_cast<int32_t>(std::floor(std::isnan(v) ? kFar : std::clamp(v, -kFar, kFar)));
}

// Overlap of the cell (x, y, x + w, y + h), widened by margin, with a land triangle in the ground plane.
bool CellOverlaps(const IndexedTriangles& land, int triangle, int32_t x, int32_t y, int32_t w, int32_t h,
                  float margin = 0.0f) {
    const Vec3 low = {static_cast<float>(x) - margin, static_cast<float>(y) - margin, 0.0f};
    const Vec3 high = {static_cast<float>(int64_t{x} + w) + margin, static_cast<float>(int64_t{y} + h) + margin, 0.0f};
    return TestRectTriangle2D(low, high, land.Vertex(triangle, 0), land.Vertex(triangle, 1), land.Vertex(triangle, 2));
}

}  // namespace

bool TerrainCollision::Build(const std::vector<Vec3>& points, const std::vector<uint16_t>& indices,
                             const std::string& name, float minX, float minY, float maxX, float maxY) {
    std::vector<Triangle> triangles;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= points.size() || indices[i + 1] >= points.size() || indices[i + 2] >= points.size()) {
            continue;
        }
        Triangle triangle;
        for (int k = 0; k < 3; ++k) {
            triangle.vertex[k] = points[indices[i + k]];
        }
        Triangle::ComputeNormal(triangle);
        const Vec3 n = triangle.normal;
        if (std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z)) {
            triangles.push_back(triangle);
        }
    }
    if (triangles.empty()) {
        return false;
    }
    land = WeldLandTriangles(triangles);
    AssignCells(FloorToInt(minX), FloorToInt(minY), -FloorToInt(-maxX), -FloorToInt(-maxY));
    std::ostringstream text;
    WriteStream(text);
    Write(name, text.str());
    // The land is taken as its file keeps it (six digits), so the run that builds the file plays as
    // every later run that reads it does.
    KeepAsWritten();
    return true;
}

void TerrainCollision::Clear() {
    cellWidth = cellHeight = 0;
    land.Clear();
    cells.clear();
}

const CellList* TerrainCollision::FindCell(CellKey key) const {
    const auto found = cells.find(key);
    return found == cells.end() ? nullptr : &found->second;
}

CellKey TerrainCollision::KeyAt(float x, float y) const {
    if (cellWidth <= 0 || cellHeight <= 0) {
        return {0, 0};
    }
    return {Snap(FloorToInt(x), offsetX, cellWidth), Snap(FloorToInt(y), offsetY, cellHeight)};
}

void TerrainCollision::GatherCells(float x, float y, float radius, std::vector<const CellList*>& out) const {
    if (cellWidth <= 0 || cellHeight <= 0) {
        return;
    }
    // At most the ring of cells around the point's cell, whatever the radius: a radius read from a
    // damaged file must not make a query walk the land.
    const CellKey c = KeyAt(x, y);
    const int32_t w = cellWidth, h = cellHeight;
    const bool lowX = radius > std::fabs(x - static_cast<float>(c.x));
    const bool lowY = radius > std::fabs(y - static_cast<float>(c.y));
    const bool highY = radius > std::fabs(static_cast<float>(c.y + h) - y);
    const bool highX = radius > std::fabs(static_cast<float>(c.x + w) - x);
    out.push_back(FindCell(c));
    if (lowY) out.push_back(FindCell({c.x, c.y - h}));
    if (lowX) out.push_back(FindCell({c.x - w, c.y}));
    if (highY) out.push_back(FindCell({c.x, c.y + h}));
    if (highX) {
        out.push_back(FindCell({c.x + w, c.y}));
        if (lowY) out.push_back(FindCell({c.x + w, c.y - h}));
    }
    if (lowX && lowY) out.push_back(FindCell({c.x - w, c.y - h}));
    if (highX && highY) out.push_back(FindCell({c.x + w, c.y + h}));
    if (lowX && highY) out.push_back(FindCell({c.x - w, c.y + h}));
}

void TerrainCollision::TrianglesNear(float x, float y, float radius, CellList& out) const {
    std::vector<const CellList*> near;
    near.reserve(4);
    GatherCells(x, y, radius, near);
    const std::size_t held = out.size();
    for (const CellList* cell : near) {
        if (cell) {
            out.insert(out.end(), cell->begin(), cell->end());
        }
    }
    DropRelisted(out, held);
}

void TerrainCollision::AssignCells(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // A flat or empty extent still gets one unit per axis.
    const int64_t w = std::max<int64_t>(static_cast<int64_t>(x1) - x0, 1);
    const int64_t h = std::max<int64_t>(static_cast<int64_t>(y1) - y0, 1);
    const int64_t t = std::max(land.TriangleCount(), 1);
    const double area = std::floor(static_cast<double>(w) * static_cast<double>(h) / static_cast<double>(t) + 0.5);
    const double ratio = static_cast<double>(w) / static_cast<double>(h);
    // Dense or long thin lands would round a side to 0 cells wide: at least one unit each.
    cellWidth = static_cast<int32_t>(std::clamp(std::floor(std::sqrt(area * ratio) + 0.5), 1.0, 1e6));
    cellHeight = static_cast<int32_t>(std::clamp(std::floor(std::sqrt(area / ratio) + 0.5), 1.0, 1e6));
    offsetX = std::abs(x0 % cellWidth);
    offsetY = std::abs(y0 % cellHeight);

    std::vector<Vec3> corners(land.indices.size());
    for (std::size_t i = 0; i < land.indices.size(); ++i) {
        corners[i] = land.vertices[static_cast<std::size_t>(land.indices[i])];
    }
    TriangleBins bins;
    bins.Build(corners);
    std::vector<int> candidates;
    const int64_t columns = (w + cellWidth - 1) / cellWidth, rows = (h + cellHeight - 1) / cellHeight;
    for (int64_t i = 0; i < columns; ++i) {
        for (int64_t j = 0; j < rows; ++j) {
            const int32_t x = static_cast<int32_t>(x0 + i * cellWidth), y = static_cast<int32_t>(y0 + j * cellHeight);
            CellList& list = cells[{x, y}];
            list.clear();
            bins.InRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + cellWidth),
                        static_cast<float>(y + cellHeight), candidates);
            for (int triangle : candidates) {
                if (CellOverlaps(land, triangle, x, y, cellWidth, cellHeight)) {
                    list.push_back({3 * triangle, triangle});
                }
            }
        }
    }
}

bool TerrainCollision::CellSound(CellKey key, const CellList& list) const {
    // The file keeps the land to six digits: a triangle the build found touching the cell may move
    // off it by that much.
    constexpr float kFileRounding = 0.05f;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const CellEntry& pair = list[i];
        if (pair.entry < 0 || pair.entry % 3 != 0 || static_cast<std::size_t>(pair.entry) + 2 >= land.indices.size() ||
            pair.triangle != pair.entry / 3 || (i > 0 && pair.entry <= list[i - 1].entry) ||
            !CellOverlaps(land, pair.triangle, key.x, key.y, cellWidth, cellHeight, kFileRounding)) {
            return false;
        }
    }
    return true;
}

void TerrainCollision::FillCell(CellList& list, int32_t x, int32_t y) const {
    for (int triangle = 0; triangle < land.TriangleCount(); ++triangle) {
        if (CellOverlaps(land, triangle, x, y, cellWidth, cellHeight)) {
            list.push_back({3 * triangle, triangle});
        }
    }
}
