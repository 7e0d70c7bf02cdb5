#pragma once

#include "core/Vec3.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

// Points numbered in a hash of cubic cells, for welding: a cell wider than the weld distance puts
// every partner of a point in the point's cell or one of its 26 neighbours.
class PointHash {
public:
    explicit PointHash(float cellSize) : size(cellSize) {}

    void Add(Vec3 p, uint32_t number) { cells[CellOf(p)].push_back(number); }
    // Calls visit(number) for every point added in the cells around p.
    template <typename Visit>
    void ForEachNear(Vec3 p, Visit visit) const {
        const Cell c = CellOf(p);
        for (int64_t dx = -1; dx <= 1; ++dx) {
            for (int64_t dy = -1; dy <= 1; ++dy) {
                for (int64_t dz = -1; dz <= 1; ++dz) {
                    const auto found = cells.find({c.x + dx, c.y + dy, c.z + dz});
                    if (found == cells.end()) {
                        continue;
                    }
                    for (uint32_t number : found->second) {
                        visit(number);
                    }
                }
            }
        }
    }

private:
    struct Cell {
        int64_t x, y, z;
        bool operator==(const Cell& o) const { return x == o.x && y == o.y && z == o.z; }
    };
    struct CellHash {
        // Unsigned, so that the products of far cells wrap instead of overflowing.
        std::size_t operator()(const Cell& k) const {
            return std::hash<uint64_t>()(static_cast<uint64_t>(k.x) * 73856093u ^
                                         static_cast<uint64_t>(k.y) * 19349663u ^
                                         static_cast<uint64_t>(k.z) * 83492791u);
        }
    };
    // Coordinates that are not finite or too far out share the edge cells, which keeps the numbering
    // defined; such points are still compared one by one.
    int64_t Axis(float v) const {
        const double cell = std::floor(static_cast<double>(v) / size);
        return std::isfinite(cell) ? static_cast<int64_t>(std::max(-1e15, std::min(1e15, cell))) : 0;
    }
    Cell CellOf(Vec3 p) const { return {Axis(p.x), Axis(p.y), Axis(p.z)}; }

    float size;
    std::unordered_map<Cell, std::vector<uint32_t>, CellHash> cells;
};
