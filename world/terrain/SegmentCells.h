#pragma once

#include "core/Vec3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct CollisionShape;

// A coarse grid over the ground plane whose cells say which land segments' triangles reach into
// them, so that a short ray tests only the segments around it, in their order.
class SegmentCells {
public:
    // Segments beyond this many are left to the search over every segment.
    static constexpr std::size_t MaxSegments = 64;

    // From the shapes' triangles as they stand in the world; none over more than MaxSegments.
    void Build(const std::vector<CollisionShape>& shapes);
    void Clear();
    // Whether the grid was built for exactly this many segments.
    bool Covers(std::size_t segmentCount) const { return !cells.empty() && segmentCount == built; }
    // One bit per segment (bit i for segment i) whose triangles may meet the box spanned by the
    // two points; every bit when the grid cannot narrow it down.
    uint64_t Near(Vec3 a, Vec3 b) const;

private:
    int Column(float x) const;
    int Row(float y) const;
    uint64_t& At(int column, int row) { return cells[static_cast<std::size_t>(row * columns + column)]; }

    std::vector<uint64_t> cells;
    std::size_t built = 0;
    float minX = 0.0f, minY = 0.0f, cellWidth = 1.0f, cellDepth = 1.0f;
    int columns = 0, rows = 0;
};
