#include "units/ai/NavGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A grid from rows of height digits, the first string being row 0; '#' is a hole (10000).
NavGrid Map(const std::vector<std::string>& lines) {
    NavGrid grid(static_cast<int>(lines.size()), static_cast<int>(lines[0].size()), 5);
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.cols; ++column) {
            const char c = lines[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            grid.SetHeight(column, row, c == '#' ? NavGrid::HoleHeight : c - '0');
        }
    }
    return grid;
}

int Cell(const NavGrid& grid, int column, int row) { return row * grid.cols + column; }

struct WalkCase {
    const char* name;
    std::vector<std::string> map;
    int fromColumn, fromRow, toColumn, toRow;
    bool symmetric;
    bool walkable;
};

TEST(NavGridWalk, StraightWalksFollowTheClimbLimit) {
    const WalkCase cases[] = {
        {"same cell", {"0"}, 0, 0, 0, 0, true, true},
        {"climb of two per cell", {"0246"}, 0, 0, 3, 0, true, true},
        {"climb of three", {"03"}, 0, 0, 1, 0, false, false},
        {"descent of three", {"30"}, 0, 0, 1, 0, false, true},
        {"descent of three, symmetric", {"30"}, 0, 0, 1, 0, true, false},
        {"leaves the grid", {"00"}, 0, 0, 2, 0, false, false},
        {"diagonal over a wall cell", {"000", "090", "000"}, 0, 0, 2, 2, false, false},
        {"steep line along rows", {"00", "00", "00", "09"}, 0, 0, 1, 3, false, false},
        {"steep line misses the wall", {"00", "00", "00", "90"}, 0, 0, 1, 3, false, true},
    };
    for (const WalkCase& c : cases) {
        const NavGrid grid = Map(c.map);
        EXPECT_EQ(grid.CanWalkCells(c.fromColumn, c.fromRow, c.toColumn, c.toRow, c.symmetric), c.walkable) << c.name;
    }
}

TEST(NavGridWalk, PointsAreCellsCountedFromTheOrigin) {
    NavGrid grid = Map({"0", "0", "9"});
    grid.originX = -100.0f;
    grid.originY = -100.0f;
    // Left of and below zero a point still lies in the cell counted from the corner.
    EXPECT_TRUE(grid.CanWalk({-98.0f, -98.0f, 0.0f}, {-98.0f, -93.0f, 0.0f}, true));
    EXPECT_FALSE(grid.CanWalk({-98.0f, -98.0f, 0.0f}, {-98.0f, -88.0f, 0.0f}, true));
    EXPECT_FALSE(grid.CanWalk({-98.0f, -93.0f, 0.0f}, {-98.0f, -89.0f, 0.0f}, true));
    EXPECT_EQ(grid.RowOf(-88.0f), 2);
    EXPECT_FLOAT_EQ(grid.CellCentre(0, 2).y, -100.0f + 12.0f);
}

struct PathCase {
    const char* name;
    std::vector<std::string> map;
    int startColumn, startRow, goalColumn, goalRow;
    bool found;
    std::vector<std::pair<int, int>> turns;  // expected path as (column, row), goal first
};

TEST(NavGridPath, RoutesKeepTheirTurningCells) {
    const PathCase cases[] = {
        {"straight corridor", {"00000"}, 0, 0, 4, 0, true, {{4, 0}}},
        {"one bend", {"000", "990", "990"}, 0, 0, 2, 2, true, {{2, 2}, {2, 0}}},
        {"no diagonal past a blocked side", {"09", "00"}, 0, 0, 1, 1, true, {{1, 1}, {0, 1}}},
        {"diagonal when both sides are open", {"00", "00"}, 0, 0, 1, 1, true, {{1, 1}}},
        {"climbs of two", {"0246"}, 0, 0, 3, 0, true, {{3, 0}}},
        {"climb of three", {"0036"}, 0, 0, 3, 0, false, {}},
        {"descents are free", {"9630"}, 0, 0, 3, 0, true, {{3, 0}}},
        {"a hole is never entered", {"0#0"}, 0, 0, 2, 0, false, {}},
        {"leaving a hole is free", {"#00"}, 0, 0, 2, 0, true, {{2, 0}}},
        {"walled off", {"090", "090", "090"}, 0, 0, 2, 0, false, {}},
    };
    for (const PathCase& c : cases) {
        NavGrid grid = Map(c.map);
        ASSERT_EQ(grid.FindPath(Cell(grid, c.startColumn, c.startRow), Cell(grid, c.goalColumn, c.goalRow)), c.found)
            << c.name;
        std::vector<std::int32_t> expected;
        for (const auto& [column, row] : c.turns) {
            expected.push_back(Cell(grid, column, row));
        }
        EXPECT_EQ(grid.path, expected) << c.name;
    }
}

TEST(NavGridPath, EqualCostsFollowTheHeapTieRules) {
    // Around a wall cell the route along row 0 and the route up column 0 tie at every step; a cell
    // pushed later rises past an equal one, so the upward route is taken.
    NavGrid grid = Map({"000", "090", "000"});
    ASSERT_TRUE(grid.FindPath(Cell(grid, 0, 0), Cell(grid, 2, 2)));
    EXPECT_EQ(grid.path, (std::vector<std::int32_t>{Cell(grid, 2, 2), Cell(grid, 0, 2)}));
}

TEST(NavGridPath, SearchingToItsOwnCellGivesThatCell) {
    NavGrid grid = Map({"000", "000"});
    ASSERT_TRUE(grid.FindPath(Cell(grid, 0, 0), Cell(grid, 2, 1)));
    ASSERT_TRUE(grid.FindPath(Cell(grid, 1, 0), Cell(grid, 1, 0)));
    EXPECT_EQ(grid.path, std::vector<std::int32_t>{Cell(grid, 1, 0)});
}

TEST(NavGridPath, CellsOutsideTheGridFindNothing) {
    NavGrid grid = Map({"00", "00"});
    EXPECT_FALSE(grid.FindPath(0, 4));
    EXPECT_FALSE(grid.FindPath(-1, 0));
    EXPECT_FALSE(NavGrid().FindPath(0, 0));
}

}  // namespace
