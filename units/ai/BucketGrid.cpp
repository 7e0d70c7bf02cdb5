/*
 * Sorts squads and obstacles into square cells, so that a search can look at a few cells instead
 * of the whole level. A position becomes whole units from the origin, then a column and row, then
 * an index into both cell arrays. Each squad stores the column and row it was filed under, and
 * removal relies on them.
 */
#include "units/ai/BucketGrid.h"

#include "units/Soldier.h"
#include "units/ai/Squad.h"

#include <algorithm>

BucketGrid::BucketGrid(int newCols, int newRows, int newCellSize) { Reset(newCols, newRows, newCellSize); }

void BucketGrid::Reset(int newCols, int newRows, int newCellSize) {
    // A level narrower than one cell still has a cell for its squads and obstacles.
    cols = std::max(newCols, 1);
    rows = std::max(newRows, 1);
    cellSize = std::max(newCellSize, 1);
    squadCells.assign(static_cast<std::size_t>(rows * cols), {});
    // This destroys the obstacles, so pointers to them kept from before a Reset must be dropped.
    obstacleCells.clear();
    obstacleCells.resize(static_cast<std::size_t>(rows * cols));
}

namespace {

// Whole units from the grid's origin; points far outside any level (or not numbers) stay in int range.
int UnitsFromOrigin(float offset) {
    constexpr float Limit = 1.0e9f;
    // Only a NaN differs from itself; it counts as 0. The clamp keeps the cast within int range.
    return offset == offset ? static_cast<int>(std::clamp(offset, -Limit, Limit)) : 0;
}

}  // namespace

// The division truncates towards zero: with cells of 100, an offset of -50 gives column 0 and -150
// gives -1.
int BucketGrid::ColumnOf(float x) const { return UnitsFromOrigin(x - originX) / cellSize; }

int BucketGrid::RowOf(float y) const { return UnitsFromOrigin(y - originY) / cellSize; }

int BucketGrid::ClampedColumn(float x) const { return std::clamp(ColumnOf(x), 0, cols - 1); }

int BucketGrid::ClampedRow(float y) const { return std::clamp(RowOf(y), 0, rows - 1); }

void BucketGrid::AddObstacle(float x, float y, float z, float radius, float height) {
    if (obstacleCells.empty()) {
        return;
    }
    obstacleCells[CellIndex(ClampedColumn(x), ClampedRow(y))].push_back(Obstacle{x, y, z, radius, height});
}

void BucketGrid::InsertSquad(Squad* squad) {
    if (!squad->leader || squadCells.empty()) {
        return;
    }
    const Vec3 at = squad->leader->body.position;
    squad->cellColumn = ClampedColumn(at.x);
    squad->cellRow = ClampedRow(at.y);
    squadCells[CellIndex(squad->cellColumn, squad->cellRow)].push_back(squad);
}

void BucketGrid::RemoveSquad(Squad* squad) {
    if (squadCells.empty()) {
        return;
    }
    // Looks only in the stored cell, so the squad's column and row must not be changed elsewhere
    // while it is filed.
    std::vector<Squad*>& cell = squadCells[CellIndex(squad->cellColumn, squad->cellRow)];
    cell.erase(std::remove(cell.begin(), cell.end(), squad), cell.end());
}

void BucketGrid::MoveSquad(Squad* squad, int column, int row) {
    // Removal comes first because it needs the old column and row. The new ones are not clamped
    // here and must lie inside the grid.
    RemoveSquad(squad);
    squad->cellColumn = column;
    squad->cellRow = row;
    squadCells[CellIndex(column, row)].push_back(squad);
}
