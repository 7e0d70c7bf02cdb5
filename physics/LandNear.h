#pragma once

#include "world/terrain/TerrainCollision.h"

#include <vector>

// The land triangles near a point, listed as TerrainCollision::TrianglesNear lists them (each entry
// once, where it first comes), in lists that keep their room from one query to the next: the
// physics step asks this for every moving soldier and loose item each frame.
class LandNear {
public:
    // Valid until the next query.
    const CellList& Triangles(const TerrainCollision& land, float x, float y, float radius);

private:
    // Whether the entry has a mark of its own: any entry of the land's index array has.
    bool Marked(int32_t entry) const { return entry >= 0 && static_cast<std::size_t>(entry) < listed.size(); }

    std::vector<const CellList*> cells;
    CellList triangles;
    // Set for the entries of the last query's list, by entry.
    std::vector<unsigned char> listed;
};
