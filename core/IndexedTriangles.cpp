#include "core/IndexedTriangles.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace {

// Vertices are bucketed in cubes wider than the tolerance, so every vertex within tolerance of a
// point lies in the point's cube or a neighbour: the weld stays linear where a plain search over
// all earlier vertices is quadratic, and picks the same (lowest) index.
constexpr double kCellSize = 0.01;

struct Cell {
    double x, y, z;
    bool operator==(const Cell& other) const { return x == other.x && y == other.y && z == other.z; }
};

struct CellHash {
    std::size_t operator()(const Cell& c) const {
        const std::hash<double> h;
        return h(c.x) ^ (h(c.y) * 31u) ^ (h(c.z) * 1009u);
    }
};

Cell CellOf(Vec3 p) { return {std::floor(p.x / kCellSize), std::floor(p.y / kCellSize), std::floor(p.z / kCellSize)}; }

bool IsFinite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

class WeldGrid {
public:
    explicit WeldGrid(std::vector<Vec3>& vertices) : vertices(vertices) {}

    int32_t IndexOf(Vec3 p) {
        // A non-finite point equals nothing within the tolerance: it always becomes a new vertex.
        if (!IsFinite(p)) {
            return Append(p);
        }
        const Cell home = CellOf(p);
        int32_t best = -1;
        for (double dx = -1; dx <= 1; ++dx) {
            for (double dy = -1; dy <= 1; ++dy) {
                for (double dz = -1; dz <= 1; ++dz) {
                    const auto found = cells.find({home.x + dx, home.y + dy, home.z + dz});
                    if (found == cells.end()) {
                        continue;
                    }
                    for (int32_t index : found->second) {
                        if ((best < 0 || index < best) && Vec3::NearlyEqual(vertices[static_cast<std::size_t>(index)],
                                                                            p, IndexedTriangles::WeldTolerance)) {
                            best = index;
                        }
                    }
                }
            }
        }
        if (best >= 0) {
            return best;
        }
        return AddUnwelded(p);
    }

    // A new vertex even when an earlier one is within the tolerance.
    int32_t AddUnwelded(Vec3 p) {
        const int32_t index = Append(p);
        if (IsFinite(p)) {
            cells[CellOf(p)].push_back(index);
        }
        return index;
    }

private:
    int32_t Append(Vec3 p) {
        vertices.push_back(p);
        return static_cast<int32_t>(vertices.size() - 1);
    }

    std::vector<Vec3>& vertices;
    std::unordered_map<Cell, std::vector<int32_t>, CellHash> cells;
};

}  // namespace

void IndexedTriangles::Build(IndexedTriangles& out, const std::vector<Triangle>& triangles) {
    out.Clear();
    out.indices.reserve(triangles.size() * 3);
    out.normals.reserve(triangles.size());
    WeldGrid grid(out.vertices);
    // The first triangle's points always become vertices 0, 1 and 2.
    bool first = true;
    for (const Triangle& triangle : triangles) {
        for (Vec3 p : triangle.vertex) {
            out.indices.push_back(first ? grid.AddUnwelded(p) : grid.IndexOf(p));
        }
        first = false;
        out.normals.push_back(triangle.normal);
    }
}
