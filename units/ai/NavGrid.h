#pragma once

#include "core/Vec3.h"

#include <cstdint>
#include <vector>

class Terrain;

// One search record per cell; a record left from an earlier search reads as zeros.
struct NavNode {
    std::uint8_t closed;     // 1 once taken from the open list
    std::int16_t f;          // priority: g plus the Manhattan estimate
    std::int16_t g;          // cost from the start; 0 means never reached
    std::uint8_t direction;  // keypad code of the move that reached the cell
};

// The bots' walkability map: 5 by 5 unit cells, each holding the terrain height at its centre.
// Cells are row-major (index = row * cols + column) counted from the level's corner `origin`.
// Direction codes follow a numeric keypad with rows growing upward: 1, 3, 7, 9 are the diagonals
// (+cols-1, +cols+1, -cols-1, -cols+1), 2 is +cols, 4 is -1, 6 is +1, 8 is -cols.
class NavGrid {
public:
    // No soldier climbs more than this between neighbouring cells.
    static constexpr int MaxClimb = 2;
    // A terrain sample of exactly 0 marks a hole; its cell is stored this high.
    static constexpr std::int16_t HoleHeight = 10000;

    NavGrid() = default;
    // Flat grid of zero heights, for building maps by hand.
    NavGrid(int rows, int cols, int cellSize);

    // Samples the terrain at every cell centre; origin is the level's lowest x and y.
    void Build(const Terrain* terrain, float originX, float originY, int rows, int cols, int cellSize);
    bool InBounds(int column, int row) const { return column >= 0 && column < cols && row >= 0 && row < rows; }
    int Height(int column, int row) const { return heights[static_cast<std::size_t>(row * cols + column)]; }
    void SetHeight(int column, int row, int height);

    // Whether a soldier walks straight from one point to the other; descents count only when
    // symmetric is set.
    bool CanWalk(Vec3 from, Vec3 to, bool symmetric) const;
    bool CanWalkCells(int fromColumn, int fromRow, int toColumn, int toRow, bool symmetric) const;
    // A* from one cell index to another; on success `path` holds the route's turning cells from the
    // goal back towards the start (the start excluded).
    bool FindPath(int start, int goal);

    // The cell of a point for path planning, and the world centre of a cell.
    int ColumnOf(float x) const;
    int RowOf(float y) const;
    Vec3 CellCentre(int column, int row) const;
    Vec3 CellCentre(int cell) const { return CellCentre(cell % cols, cell / cols); }
    // The index of the cell of a point, a point outside the level taking the nearest border cell;
    // -1 for an empty grid.
    int ClampedCellOf(Vec3 point) const;

    std::vector<std::int32_t> path;
    int rows = 0;
    int cols = 0;
    int cellSize = 0;
    float invCellSize = 0.0f;
    float originX = 0.0f;
    float originY = 0.0f;
    std::vector<std::int16_t> heights;
    std::vector<std::int32_t> open;  // binary min-heap by f from index 1; element 0 is a placeholder
    std::vector<NavNode> nodes;

private:
    // A search touches only the cells it reaches: a record whose stamp is not the search's own is
    // stale and reads as zeros, and every cell in `open` knows its place there.
    NavNode& Record(int cell);
    void Place(std::size_t position, std::int32_t cell);
    std::vector<std::uint32_t> stamps;
    std::vector<std::int32_t> heapPositions;
    std::uint32_t searchStamp = 0;

    void Resize(int newRows, int newCols, int newCellSize);
    int Rise(int cell, int from) const;
    void Relax(int current, int neighbour, int code, int goalColumn, int goalRow);
    void SiftUp(std::size_t position);
    void SiftDown(std::size_t position);
    int PopLowest();
    void TraceRoute(int start, int goal);
};
