#include "core/IndexedTriangles.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace {

// Vertices are bucketed in cubes wider than the tolerance, so every vertex within tolerance of a
// point lies in a cube that the point's tolerance box reaches: the weld stays linear where a plain
// search over all earlier vertices is quadratic, and picks the same (lowest) index.
constexpr double kCellSize = 0.05;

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

Cell CellOf(double x, double y, double z) {
    return {std::floor(x / kCellSize), std::floor(y / kCellSize), std::floor(z / kCellSize)};
}

Cell CellOf(Vec3 p) { return CellOf(p.x, p.y, p.z); }

bool IsFinite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

class WeldGrid {
public:
    explicit WeldGrid(std::vector<Vec3>& vertices) : vertices(vertices) {}

    int32_t IndexOf(Vec3 p) {
        // A non-finite point equals nothing within the tolerance: it always becomes a new vertex.
        if (!IsFinite(p)) {
            return Append(p);
        }
        // Only the cells that the tolerance box around p reaches: mostly just p's own.
        const double eps = IndexedTriangles::WeldTolerance;
        const Cell low = CellOf(p.x - eps, p.y - eps, p.z - eps);
        const Cell high = CellOf(p.x + eps, p.y + eps, p.z + eps);
        // The cells are wider than the box, so it spans at most two along each axis. The two ends
        // are listed rather than counted through: far from the origin a double cannot count in ones.
        const double xs[] = {low.x, high.x};
        const double ys[] = {low.y, high.y};
        const double zs[] = {low.z, high.z};
        int32_t best = -1;
        for (int i = 0; i < (low.x == high.x ? 1 : 2); ++i) {
            for (int j = 0; j < (low.y == high.y ? 1 : 2); ++j) {
                for (int k = 0; k < (low.z == high.z ? 1 : 2); ++k) {
                    const auto found = cells.find({xs[i], ys[j], zs[k]});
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
