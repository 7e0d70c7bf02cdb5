#pragma once

#include "core/Sphere.h"
#include "core/Vec3.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// Loose items filed by the ground cell of their sphere's centre, so that a soldier's pull looks only
// at the items around him rather than at every item of a long battle. Built afresh for each pass:
// the items must not move while it is asked.
class PickupGrid {
public:
    // Cells a little wider than reach: every item within reach of a point is filed in the nine
    // cells around it.
    void Build(const std::vector<Sphere>& items, float reach);
    // Ascending indices of the items that may lie within reach of the point: those filed in the
    // nine cells around it, and those whose sphere is not all finite numbers, which are asked
    // everywhere. A point that is not all finite numbers may reach any item.
    void Near(Vec3 point, std::vector<int>& out) const;

private:
    struct Entry {
        int64_t x;
        int64_t y;
        int index;
    };
    int64_t CellOf(float coordinate) const;

    // Where each column of cells (the entries of one x) starts among the entries.
    struct Column {
        int64_t x;
        std::ptrdiff_t begin;
    };

    std::vector<Entry> entries;  // by cell, then index
    // By x, closed by one beyond every cell that starts at the end.
    std::vector<Column> columns = {{std::numeric_limits<int64_t>::max(), 0}};
    std::vector<int> unfiled;
    int count = 0;
    double cellSize = 1.0;
};
