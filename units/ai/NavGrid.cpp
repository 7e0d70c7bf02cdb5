/*
 * Turns terrain into a grid of whole-number heights and answers two questions on it: whether a
 * straight walk is possible, and at which cells a route turns. Build sizes and samples the grid;
 * CanWalk steps along a line of cells, while FindPath runs an A* search over cell indices. The
 * search keeps its records, stamps and heap in the grid object, so a grid serves one search at a
 * time and the next one overwrites path. Relax prices a move and files the neighbour in the heap;
 * once the goal comes up, TraceRoute follows the stored move codes backwards.
 */
#include "units/ai/NavGrid.h"

#include "units/ai/GridCoordinate.h"
#include "world/terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Ten times the length of a move, so that a diagonal, about 1.41 times as long, fits in whole
// numbers.
constexpr int StraightCost = 10;
constexpr int DiagonalCost = 14;

// Index change of a move by keypad code; 0 for codes that name no move.
int MoveOffset(int code, int cols) {
    // With 10 columns, code 3 gives 11: one row on and one column right. TraceRoute subtracts the
    // same offset to undo a move.
    switch (code) {
    case 1: return cols - 1;
    case 2: return cols;
    case 3: return cols + 1;
    case 4: return -1;
    case 6: return 1;
    case 7: return -cols - 1;
    case 8: return -cols;
    case 9: return -cols + 1;
    default: return 0;
    }
}

// A terrain height as the cell keeps it: a sample that is no number is a hole, and one beyond what
// a cell holds stands at the nearest height it can hold.
int CellHeight(float h) {
    // Must come before the clamp, which would pass NaN on to the cast, where the result is
    // undefined.
    if (std::isnan(h)) {
        return NavGrid::HoleHeight;
    }
    // The cast cuts towards zero: 2.9 is kept as 2 and -0.5 as 0.
    return static_cast<int>(std::clamp(h, static_cast<float>(INT16_MIN), static_cast<float>(INT16_MAX)));
}

}  // namespace

NavGrid::NavGrid(int newRows, int newCols, int newCellSize) { Resize(newRows, newCols, newCellSize); }

// Drops all earlier heights and search state. Without rows or columns the vectors stay empty,
// which Build takes as nothing to sample. Stamps and searchStamp both start at 0, and FindPath
// raises searchStamp before its first Record, so old records count as stale.
void NavGrid::Resize(int newRows, int newCols, int newCellSize) {
    rows = newRows;
    cols = newCols;
    cellSize = newCellSize;
    heights.clear();
    nodes.clear();
    stamps.clear();
    heapPositions.clear();
    searchStamp = 0;
    path.clear();
    open.clear();
    if (rows > 0 && cols > 0) {
        const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
        heights.assign(count, 0);
        nodes.assign(count, NavNode{});
        stamps.assign(count, 0);
        heapPositions.assign(count, 0);
    }
    // A cell size of 0 leaves the inverse as it was instead of dividing by zero.
    if (cellSize != 0) {
        invCellSize = 1.0f / static_cast<float>(cellSize);
    }
}

void NavGrid::Build(const Terrain* terrain, float newOriginX, float newOriginY, int newRows, int newCols,
                    int newCellSize) {
    originX = newOriginX;
    originY = newOriginY;
    Resize(newRows, newCols, newCellSize);
    // Without terrain the grid stays flat at height 0, which is walkable ground and not a hole.
    if (heights.empty() || !terrain) {
        return;
    }
    // Halved as an integer, as in CellCentre: with size 5 the offset is 2, so column 3 is sampled
    // 17 from the origin, the very point CellCentre gives.
    const float half = static_cast<float>(cellSize / 2);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < cols; ++column) {
            const float h = terrain->HeightAt(originX + half + static_cast<float>(column * cellSize),
                                              originY + half + static_cast<float>(row * cellSize));
            // The hole test needs the raw sample: 0.4 also becomes 0 in CellHeight, but stays
            // ground.
            SetHeight(column, row, h == 0.0f ? HoleHeight : CellHeight(h));
        }
    }
}

void NavGrid::SetHeight(int column, int row, int height) {
    heights[static_cast<std::size_t>(row * cols + column)] = static_cast<std::int16_t>(height);
}

int NavGrid::ColumnOf(float x) const { return TruncatedGridCoordinate((x - originX) * invCellSize); }

int NavGrid::RowOf(float y) const { return TruncatedGridCoordinate((y - originY) * invCellSize); }

int NavGrid::ClampedCellOf(Vec3 point) const {
    if (rows <= 0 || cols <= 0) {
        return -1;
    }
    // Row and column are clamped separately: with 10 columns, column 12 of row 2 gives cell 29,
    // the end of its own row, and not cell 32 in the next.
    return std::clamp(RowOf(point.y), 0, rows - 1) * cols + std::clamp(ColumnOf(point.x), 0, cols - 1);
}

Vec3 NavGrid::CellCentre(int column, int row) const {
    return {static_cast<float>(column * cellSize + cellSize / 2) + originX,
            static_cast<float>(row * cellSize + cellSize / 2) + originY, 0.0f};
}

bool NavGrid::CanWalk(Vec3 from, Vec3 to, bool symmetric) const {
    // Cells counted from the corner as for paths: truncating each coordinate on its own would shift
    // points left of or below zero by one cell.
    return CanWalkCells(ColumnOf(from.x), RowOf(from.y), ColumnOf(to.x), RowOf(to.y), symmetric);
}

// Bresenham's line over the cells: one step along the longer axis each time, with a side step
// whenever error is positive. From (0,0) to (5,2) error starts at -1 and the walk visits (1,0),
// (2,1), (3,1), (4,2), (5,2). A diagonal step tests only the cell it lands on, unlike FindPath,
// which also asks for both cells beside it.
bool NavGrid::CanWalkCells(int fromColumn, int fromRow, int toColumn, int toRow, bool symmetric) const {
    const int dx = std::abs(toColumn - fromColumn);
    const int dy = std::abs(toRow - fromRow);
    const int columnStep = fromColumn <= toColumn ? 1 : -1;
    const int rowStep = fromRow <= toRow ? 1 : -1;
    const int major = std::max(dx, dy);
    if (major == 0) {
        return true;
    }
    // A walk that starts outside the grid has no reference height.
    if (!InBounds(fromColumn, fromRow)) {
        return false;
    }
    const bool alongRows = dy > dx;
    const int minor = alongRows ? dx : dy;
    float error = static_cast<float>(2 * minor - major);
    int column = fromColumn;
    int row = fromRow;
    int reference = Height(column, row);
    for (int step = 0; step < major; ++step) {
        const bool minorStep = error > 0.0f;
        if (alongRows) {
            row += rowStep;
            column += minorStep ? columnStep : 0;
        } else {
            column += columnStep;
            row += minorStep ? rowStep : 0;
        }
        error += static_cast<float>(minorStep ? 2 * (minor - major) : 2 * minor);
        if (!InBounds(column, row)) {
            return false;
        }
        const int height = Height(column, row);
        // One way, a drop of 10 passes; with symmetric set it fails, since the way back would have
        // to climb it.
        const int difference = symmetric ? std::abs(height - reference) : std::max(0, height - reference);
        if (difference > MaxClimb) {
            return false;
        }
        // Heights are compared from cell to cell, not with the start, so a long slope rising 2 per
        // cell can be walked.
        reference = height;
    }
    return true;
}

int NavGrid::Rise(int cell, int from) const {
    return std::max(0, heights[static_cast<std::size_t>(cell)] - heights[static_cast<std::size_t>(from)]);
}

// Wipes a stale record on first touch, which spares FindPath clearing the whole grid. The heap
// methods read nodes directly, so a cell must pass through here before it enters open.
NavNode& NavGrid::Record(int cell) {
    const std::size_t at = static_cast<std::size_t>(cell);
    if (stamps[at] != searchStamp) {
        stamps[at] = searchStamp;
        nodes[at] = NavNode{};
    }
    return nodes[at];
}

// Both writes belong together: Relax finds a queued cell through heapPositions and would sift the
// wrong element if the two disagreed.
void NavGrid::Place(std::size_t position, std::int32_t cell) {
    open[position] = cell;
    heapPositions[static_cast<std::size_t>(cell)] = static_cast<std::int32_t>(position);
}

void NavGrid::SiftUp(std::size_t position) {
    const std::int32_t cell = open[position];
    const std::int16_t f = nodes[static_cast<std::size_t>(cell)].f;
    // The element rises past equal f.
    while (position > 1 && nodes[static_cast<std::size_t>(open[position / 2])].f >= f) {
        Place(position, open[position / 2]);
        position /= 2;
    }
    Place(position, cell);
}

void NavGrid::SiftDown(std::size_t position) {
    const std::size_t count = open.size();
    const std::int32_t cell = open[position];
    const std::int16_t f = nodes[static_cast<std::size_t>(cell)].f;
    auto fOf = [this](std::size_t at) { return nodes[static_cast<std::size_t>(open[at])].f; };
    for (;;) {
        const std::size_t left = position * 2;
        const std::size_t right = left + 1;
        std::size_t winner = 0;  // 0: the element stays
        std::int16_t winnerF = f;
        // Children win ties, so the element sinks on equal f and the right child beats an equal left.
        if (left < count && fOf(left) <= winnerF) {
            winner = left;
            winnerF = fOf(left);
        }
        if (right < count && fOf(right) <= winnerF) {
            winner = right;
        }
        if (winner == 0) {
            break;
        }
        Place(position, open[winner]);
        position = winner;
    }
    Place(position, cell);
}

// The last element fills the gap at the top and sinks to its place. Needs at least one cell
// besides the placeholder.
int NavGrid::PopLowest() {
    const int lowest = open[1];
    open[1] = open.back();
    open.pop_back();
    if (open.size() > 1) {
        SiftDown(1);
    }
    return lowest;
}

void NavGrid::Relax(int current, int neighbour, int code, int goalColumn, int goalRow) {
    NavNode& node = Record(neighbour);
    if (node.closed) {
        return;
    }
    // Climbing multiplies the price: a diagonal that rises 1 costs (1 + 1) * 14 = 28. A descent
    // costs the same as level ground.
    const int stepCost = (Rise(neighbour, current) + 1) * (code % 2 == 1 ? DiagonalCost : StraightCost);
    const int g = nodes[static_cast<std::size_t>(current)].g + stepCost;
    // A step costs at least 10, so g is 0 only for unreached cells and the start, and the start is
    // already closed when its neighbours are relaxed.
    const bool reached = node.g > 0;
    if (reached && g >= node.g) {
        return;
    }
    const int estimate =
        StraightCost * (std::abs(neighbour % cols - goalColumn) + std::abs(neighbour / cols - goalRow));
    node.g = static_cast<std::int16_t>(g);
    node.f = static_cast<std::int16_t>(g + estimate);
    node.direction = static_cast<std::uint8_t>(code);
    if (!reached) {
        open.push_back(neighbour);
        SiftUp(open.size() - 1);
        return;
    }
    // The estimate of a cell is fixed during a search, so a lower g means a lower f and the cell
    // can only move up.
    SiftUp(static_cast<std::size_t>(heapPositions[static_cast<std::size_t>(neighbour)]));
}

bool NavGrid::FindPath(int start, int goal) {
    const int cellCount = rows * cols;
    if (cellCount <= 0 || start < 0 || goal < 0 || start >= cellCount || goal >= cellCount) {
        path.clear();
        return false;
    }
    // The route to where one already stands is that cell, never the route of an earlier search.
    if (start == goal) {
        path.assign(1, goal);
        return true;
    }
    open.clear();
    open.reserve(100);
    // Fills index 0, so that children sit at 2p and 2p + 1 and a size of 1 means an empty heap.
    open.push_back(0);
    path.clear();
    if (++searchStamp == 0) {
        // After four billion searches the stamps start over; no record may pass for a fresh one.
        std::fill(stamps.begin(), stamps.end(), 0u);
        searchStamp = 1;
    }
    Record(start);
    open.push_back(start);
    heapPositions[static_cast<std::size_t>(start)] = 1;
    const int goalColumn = goal % cols;
    const int goalRow = goal / cols;
    while (open.size() > 1) {
        const int current = open[1];
        nodes[static_cast<std::size_t>(current)].closed = 1;
        if (current == goal) {
            TraceRoute(start, goal);
            return true;
        }
        PopLowest();
        const int column = current % cols;
        const int row = current / cols;
        // The edge test comes first: it keeps Rise inside the heights and stops a move from
        // wrapping, as cell 9 of 10 columns has no right neighbour although cell 10 exists.
        auto blocked = [&](bool atEdge, int neighbour) { return atEdge || Rise(neighbour, current) > MaxClimb; };
        const bool right = !blocked(column + 1 == cols, current + 1);
        const bool left = !blocked(column == 0, current - 1);
        const bool up = !blocked(row + 1 == rows, current + cols);
        const bool down = !blocked(row == 0, current - cols);
        const bool straight[4] = {right, left, up, down};
        const int straightCodes[4] = {6, 4, 2, 8};
        for (int i = 0; i < 4; ++i) {
            if (straight[i]) {
                Relax(current, current + MoveOffset(straightCodes[i], cols), straightCodes[i], goalColumn, goalRow);
            }
        }
        // A diagonal needs both straight moves beside it, so routes do not cut corners. This also
        // puts the neighbour inside the grid before Rise reads it.
        const bool diagonal[4] = {left && up, right && up, left && down, right && down};
        const int diagonalCodes[4] = {1, 3, 7, 9};
        for (int i = 0; i < 4; ++i) {
            const int neighbour = current + MoveOffset(diagonalCodes[i], cols);
            if (diagonal[i] && Rise(neighbour, current) <= MaxClimb) {
                Relax(current, neighbour, diagonalCodes[i], goalColumn, goalRow);
            }
        }
    }
    // Every cell that could be reached is closed; path was cleared above and stays empty.
    return false;
}

// Keeps a cell only where the move code changes. With 10 columns, the route 0, 1, 2, 13 has codes
// 6, 6, 3 and leaves 13 and 2 in path. The goal is always kept, as its code is never 0.
void NavGrid::TraceRoute(int start, int goal) {
    int previousCode = 0;
    for (int cell = goal; cell != start;) {
        const int code = nodes[static_cast<std::size_t>(cell)].direction;
        if (code != previousCode) {
            path.push_back(cell);
        }
        previousCode = code;
        cell -= MoveOffset(code, cols);
    }
}
