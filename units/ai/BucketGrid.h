#pragma once

#include "units/ai/Obstacle.h"

#include <algorithm>
#include <list>
#include <vector>

class Squad;

// The level cut into square cells (100 units in the game) counted from the corner `originX`,
// `originY`; each cell lists the squads whose leader stands in it and the obstacles whose centre lies
// in it. Cover keeps pointers to obstacles, so each cell's obstacles are a list that never moves them.
class BucketGrid {
public:
    BucketGrid() = default;
    BucketGrid(int cols, int rows, int cellSize);

    // Empties both cell arrays and makes cols x rows empty cells; a size below one becomes one.
    void Reset(int cols, int rows, int cellSize);
    void AddObstacle(float x, float y, float z, float radius, float height);
    // Files a squad with a leader in the cell of its leader.
    void InsertSquad(Squad* squad);
    void MoveSquad(Squad* squad, int column, int row);
    void RemoveSquad(Squad* squad);

    // The cell of a point, clamped into the grid, and its unclamped column and row.
    int ClampedColumn(float x) const;
    int ClampedRow(float y) const;
    int ColumnOf(float x) const;
    int RowOf(float y) const;
    std::size_t CellIndex(int column, int row) const { return static_cast<std::size_t>(row * cols + column); }
    // Visits the index of the point's cell and of its eight neighbours that lie inside the grid, row by
    // row.
    template <typename Visit>
    void ForEachCellAround(float x, float y, Visit visit) const {
        ForEachCellAroundCell(ColumnOf(x), RowOf(y), visit);
    }
    template <typename Visit>
    void ForEachCellAroundCell(int column, int row, Visit visit) const {
        for (int r = std::max(row - 1, 0); r <= row + 1 && r < rows; ++r) {
            for (int c = std::max(column - 1, 0); c <= column + 1 && c < cols; ++c) {
                visit(CellIndex(c, r));
            }
        }
    }

    // The same neighbourhood of a point's cell, stopping before the last column and the last row, as
    // a bot's own look around scans it.
    template <typename Visit>
    void ForEachCellAroundBeforeLast(float x, float y, Visit visit) const {
        const int column = ColumnOf(x);
        const int row = RowOf(y);
        for (int r = std::max(row - 1, 0); r <= row + 1 && r < rows - 1; ++r) {
            for (int c = std::max(column - 1, 0); c <= column + 1 && c < cols - 1; ++c) {
                visit(CellIndex(c, r));
            }
        }
    }

    std::vector<std::vector<Squad*>> squadCells;
    std::vector<std::list<Obstacle>> obstacleCells;
    int rows = 0;
    int cols = 0;
    int cellSize = 0;
    float originX = 0.0f;
    float originY = 0.0f;
};
