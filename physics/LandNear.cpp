#include "physics/LandNear.h"

#include <algorithm>

bool LandNear::Listed(int32_t entry) const {
    if (Marked(entry)) {
        return listed[static_cast<std::size_t>(entry)];
    }
    // Only a damaged grid names an entry outside the land's index array.
    return std::any_of(triangles.begin(), triangles.end(), [entry](const CellEntry& kept) { return kept.entry == entry; });
}

const CellList& LandNear::Triangles(const TerrainCollision& land, float x, float y, float radius) {
    for (const CellEntry& kept : triangles) {
        if (Marked(kept.entry)) {
            listed[static_cast<std::size_t>(kept.entry)] = false;
        }
    }
    listed.resize(std::max(listed.size(), land.land.indices.size()), false);
    cells.clear();
    triangles.clear();
    land.GatherCells(x, y, radius, cells);
    for (const CellList* cell : cells) {
        if (!cell) {
            continue;
        }
        for (const CellEntry& pair : *cell) {
            if (Listed(pair.entry)) {
                continue;
            }
            if (Marked(pair.entry)) {
                listed[static_cast<std::size_t>(pair.entry)] = true;
            }
            triangles.push_back(pair);
        }
    }
    return triangles;
}
