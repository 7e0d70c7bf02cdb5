/*
 * Merges the triangle lists of the grid cells around a point into one list without repeats, using
 * a mark per index entry instead of searching the list.
 */
#include "physics/LandNear.h"

#include <algorithm>

const CellList& LandNear::Triangles(const TerrainCollision& land, float x, float y, float radius) {
    // Unmarking must come before the list is cleared, since the list is the record of which marks
    // are set; it costs only the last result's length, not the whole land.
    for (const CellEntry& kept : triangles) {
        if (Marked(kept.entry)) {
            listed[static_cast<std::size_t>(kept.entry)] = 0;
        }
    }
    listed.resize(std::max(listed.size(), land.land.indices.size()), 0);
    cells.clear();
    triangles.clear();
    land.GatherCells(x, y, radius, cells);
    for (const CellList* cell : cells) {
        if (!cell) {
            continue;
        }
        for (const CellEntry& pair : *cell) {
            if (Marked(pair.entry)) {
                unsigned char& mark = listed[static_cast<std::size_t>(pair.entry)];
                if (mark) {
                    continue;
                }
                mark = 1;
            } else if (std::any_of(triangles.begin(), triangles.end(),
                                   [&pair](const CellEntry& kept) { return kept.entry == pair.entry; })) {
                // Only a damaged grid names an entry outside the land's index array.
                continue;
            }
            triangles.push_back(pair);
        }
    }
    return triangles;
}
