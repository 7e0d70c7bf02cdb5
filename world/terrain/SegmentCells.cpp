#include "world/terrain/SegmentCells.h"

#include "physics/collision/CollisionShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int GridSide = 128;
// Far more than the rounding of a hit point against its triangle or of a ray's end point.
constexpr float Margin = 0.05f;
// A box over more cells than this is cheaper to leave to the whole search.
constexpr int MostCells = 64;

struct Bounds {
    float minX = std::numeric_limits<float>::infinity();
    float maxX = -std::numeric_limits<float>::infinity();
    float minY = std::numeric_limits<float>::infinity();
    float maxY = -std::numeric_limits<float>::infinity();

    void Take(float x, float y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
};

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

uint64_t AllOf(std::size_t count) {
    return count >= SegmentCells::MaxSegments ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
}

}  // namespace

void SegmentCells::Build(const std::vector<CollisionShape>& shapes) {
    Clear();
    if (shapes.empty() || shapes.size() > MaxSegments) {
        return;
    }
    Bounds land;
    for (const CollisionShape& shape : shapes) {
        for (const Vec3& v : shape.hull.vertices) {
            if (!Finite(v)) {
                return;
            }
            land.Take(v.x - Margin, v.y - Margin);
            land.Take(v.x + Margin, v.y + Margin);
        }
    }
    if (!(land.minX < land.maxX && land.minY < land.maxY)) {
        return;
    }
    minX = land.minX;
    minY = land.minY;
    cellWidth = (land.maxX - land.minX) / GridSide;
    cellDepth = (land.maxY - land.minY) / GridSide;
    columns = rows = GridSide;
    cells.assign(static_cast<std::size_t>(columns * rows), 0);
    // Triangle by triangle, so that a segment claims only the cells its own triangles reach.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const IndexedTriangles& hull = shapes[i].hull;
        for (int triangle = 0; triangle < hull.TriangleCount(); ++triangle) {
            Bounds box;
            for (int corner = 0; corner < 3; ++corner) {
                const Vec3 v = hull.Vertex(triangle, corner);
                box.Take(v.x - Margin, v.y - Margin);
                box.Take(v.x + Margin, v.y + Margin);
            }
            for (int row = Row(box.minY); row <= Row(box.maxY); ++row) {
                for (int column = Column(box.minX); column <= Column(box.maxX); ++column) {
                    At(column, row) |= uint64_t{1} << i;
                }
            }
        }
    }
    built = shapes.size();
}

void SegmentCells::Clear() {
    cells.clear();
    built = 0;
    columns = rows = 0;
}

// Both map coordinates to cells without ever going down as the coordinate goes up, so a point
// inside two boxes lies in a cell both boxes cover.
int SegmentCells::Column(float x) const {
    const float g = (x - minX) / cellWidth;
    return !(g >= 0.0f) ? 0 : g >= static_cast<float>(columns) ? columns - 1 : static_cast<int>(g);
}

int SegmentCells::Row(float y) const {
    const float g = (y - minY) / cellDepth;
    return !(g >= 0.0f) ? 0 : g >= static_cast<float>(rows) ? rows - 1 : static_cast<int>(g);
}

uint64_t SegmentCells::Near(Vec3 a, Vec3 b) const {
    // A sum that is not finite has a part that is not (or is too large to place).
    if (!std::isfinite(a.x + a.y + a.z + b.x + b.y + b.z)) {
        return AllOf(built);
    }
    const int firstColumn = Column(std::min(a.x, b.x) - Margin), lastColumn = Column(std::max(a.x, b.x) + Margin);
    const int firstRow = Row(std::min(a.y, b.y) - Margin), lastRow = Row(std::max(a.y, b.y) + Margin);
    if ((lastColumn - firstColumn + 1) * (lastRow - firstRow + 1) > MostCells) {
        return AllOf(built);
    }
    uint64_t near = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            near |= cells[static_cast<std::size_t>(row * columns + column)];
        }
    }
    return near;
}
