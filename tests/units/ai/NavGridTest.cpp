/*
 * Checks the bots' grid in three parts: straight walks between cells or points, routes found by
 * searching, and agreement with a second, plainer search. Maps are drawn as strings of height
 * digits and turned into grids by Map, while Cell turns a column and row into the index the
 * searches use. LiteralSearch keeps its own records and only reads the grid's heights, so both
 * searches can run in turn on one grid. Their routes must match cell for cell, which makes the
 * order of neighbours and the handling of ties part of what is compared.
 */
#include "units/ai/NavGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

// A grid from rows of height digits, the first string being row 0; '#' is a hole (10000).
NavGrid Map(const std::vector<std::string>& lines) {
    // The first string sets the number of columns, so the others must be at least as long. Cells
    // are 5 units wide.
    NavGrid grid(static_cast<int>(lines.size()), static_cast<int>(lines[0].size()), 5);
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.cols; ++column) {
            const char c = lines[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            grid.SetHeight(column, row, c == '#' ? NavGrid::HoleHeight : c - '0');
        }
    }
    return grid;
}

// Cells are numbered row by row: with 3 columns, column 2 of row 1 is 1 * 3 + 2 = 5.
int Cell(const NavGrid& grid, int column, int row) { return row * grid.cols + column; }

struct WalkCase {
    const char* name;
    std::vector<std::string> map;
    int fromColumn, fromRow, toColumn, toRow;
    // When set, the way back must be walkable too, so a descent of three fails just as a climb of
    // three does.
    bool symmetric;
    bool walkable;
};

TEST(NavGridWalk, StraightWalksFollowTheClimbLimit) {
    // The two steep lines both run from column 0, row 0 to column 1, row 3. They differ only in
    // which cell of the last row is the wall: the one the line ends in, or the one beside it.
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
    // With the corner at -100, y = -98 lies in row 0, -93 in row 1, and both -89 and -88 in row 2,
    // the wall.
    grid.originX = -100.0f;
    grid.originY = -100.0f;
    // Left of and below zero a point still lies in the cell counted from the corner.
    EXPECT_TRUE(grid.CanWalk({-98.0f, -98.0f, 0.0f}, {-98.0f, -93.0f, 0.0f}, true));
    EXPECT_FALSE(grid.CanWalk({-98.0f, -98.0f, 0.0f}, {-98.0f, -88.0f, 0.0f}, true));
    EXPECT_FALSE(grid.CanWalk({-98.0f, -93.0f, 0.0f}, {-98.0f, -89.0f, 0.0f}, true));
    EXPECT_EQ(grid.RowOf(-88.0f), 2);
    // Row 2 starts 10 from the corner and its centre is 2 further, not 2.5: half a cell is counted
    // in whole units.
    EXPECT_FLOAT_EQ(grid.CellCentre(0, 2).y, -100.0f + 12.0f);
}

TEST(NavGridWalk, PointsFarOutsideTheLevelLieOnTheirOwnSideOfTheGrid) {
    NavGrid grid = Map({"00", "00"});
    grid.originX = -5.0f;
    grid.originY = -5.0f;
    // 3.0e10 divided by the cell size is about 6e9, more than a 32-bit int holds, so a bare
    // conversion could not be relied on to keep the point on its side.
    for (float far : {3.0e10f, std::numeric_limits<float>::infinity()}) {
        EXPECT_GE(grid.ColumnOf(far), grid.cols) << far;
        EXPECT_LT(grid.ColumnOf(-far), 0) << far;
        EXPECT_GE(grid.RowOf(far), grid.rows) << far;
        EXPECT_LT(grid.RowOf(-far), 0) << far;
        EXPECT_FALSE(grid.CanWalk({2.0f, 2.0f, 0.0f}, {-far, far, 0.0f}, true)) << far;
    }
    // A coordinate that is not a number must still give a column inside the grid.
    EXPECT_TRUE(grid.InBounds(grid.ColumnOf(std::numeric_limits<float>::quiet_NaN()), 0));
}

struct PathCase {
    const char* name;
    std::vector<std::string> map;
    int startColumn, startRow, goalColumn, goalRow;
    bool found;
    std::vector<std::pair<int, int>> turns;  // expected path as (column, row), goal first
};

TEST(NavGridPath, RoutesKeepTheirTurningCells) {
    // The start is left out of a route. In "one bend" the way goes along row 0 to (2, 0) and then
    // to (2, 2), which is listed as the goal and then the corner.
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
        // Where no route exists the list stays empty, so the grid's path must be empty as well.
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
    // The wall also rules out cutting the corners, so both ways take four straight steps of 10 and
    // cost 40.
    ASSERT_TRUE(grid.FindPath(Cell(grid, 0, 0), Cell(grid, 2, 2)));
    EXPECT_EQ(grid.path, (std::vector<std::int32_t>{Cell(grid, 2, 2), Cell(grid, 0, 2)}));
}

TEST(NavGridPath, SearchingToItsOwnCellGivesThatCell) {
    NavGrid grid = Map({"000", "000"});
    ASSERT_TRUE(grid.FindPath(Cell(grid, 0, 0), Cell(grid, 2, 1)));
    // The first search leaves a path and records behind; the second must replace them with the one
    // cell.
    ASSERT_TRUE(grid.FindPath(Cell(grid, 1, 0), Cell(grid, 1, 0)));
    EXPECT_EQ(grid.path, std::vector<std::int32_t>{Cell(grid, 1, 0)});
}

TEST(NavGridPath, CellsOutsideTheGridFindNothing) {
    NavGrid grid = Map({"00", "00"});
    // Four cells are numbered 0 to 3, so 4 is the first one past the end.
    EXPECT_FALSE(grid.FindPath(0, 4));
    EXPECT_FALSE(grid.FindPath(-1, 0));
    EXPECT_FALSE(NavGrid().FindPath(0, 0));
}

// The search as the bots first had it, kept plain: every record reset before each search and a
// cell found in the open list by scanning it. The grid's search must give the same routes.
class LiteralSearch {
public:
    explicit LiteralSearch(const NavGrid& grid) : grid(grid) {}

    bool FindPath(int start, int goal, std::vector<std::int32_t>& path) {
        path.clear();
        // Fresh records give each cell a cost of 0, which Relax reads as not yet reached.
        nodes.assign(heights().size(), NavNode{});
        // Slot 0 is a filler, so the heap starts at 1 and the children of slot n are 2n and 2n +
        // 1; a size of 1 means that nothing is open.
        open.assign(1, 0);
        open.push_back(start);
        while (open.size() > 1) {
            const int current = open[1];
            // Closing a cell as it is taken also keeps the start, whose cost stays 0, from being
            // opened again as if it were new.
            nodes[static_cast<std::size_t>(current)].closed = 1;
            if (current == goal) {
                // Walks back from the goal, undoing the move that entered each cell, and keeps a
                // cell only where that move changes. No move has code 0, so the goal is always
                // kept. When start and goal are the same the path stays empty.
                for (int cell = goal, previous = 0; cell != start;) {
                    const int code = nodes[static_cast<std::size_t>(cell)].direction;
                    if (code != previous) {
                        path.push_back(cell);
                    }
                    previous = code;
                    cell -= Offset(code);
                }
                return true;
            }
            // The last entry fills the top and sinks to its place; current was copied before this
            // overwrites it.
            open[1] = open.back();
            open.pop_back();
            if (open.size() > 1) {
                SiftDown(1);
            }
            const int column = current % grid.cols;
            const int row = current / grid.cols;
            // The edge is tested before the height, or the last column would look at the first
            // cell of the next row.
            const bool right = column + 1 != grid.cols && Rise(current + 1, current) <= 2;
            const bool left = column != 0 && Rise(current - 1, current) <= 2;
            const bool up = row + 1 != grid.rows && Rise(current + grid.cols, current) <= 2;
            const bool down = row != 0 && Rise(current - grid.cols, current) <= 2;
            // This order, straight moves before diagonal ones, decides which of two equal cells is
            // pushed later, and so which route wins a tie.
            const bool straight[] = {right, left, up, down};
            const bool diagonal[] = {left && up, right && up, left && down, right && down};
            const int straightCodes[] = {6, 4, 2, 8};
            const int diagonalCodes[] = {1, 3, 7, 9};
            for (int i = 0; i < 4; ++i) {
                if (straight[i]) {
                    Relax(current, straightCodes[i], goal);
                }
            }
            for (int i = 0; i < 4; ++i) {
                // A diagonal needs both sides open, which also guarantees that its cell lies
                // inside the grid.
                if (diagonal[i] && Rise(current + Offset(diagonalCodes[i]), current) <= 2) {
                    Relax(current, diagonalCodes[i], goal);
                }
            }
        }
        return false;
    }

private:
    const std::vector<std::int16_t>& heights() const { return grid.heights; }
    // Only climbing counts: from 0 to 3 gives 3, from 3 to 0 gives 0. That is why leaving a hole
    // is free and entering one is not.
    int Rise(int to, int from) const {
        return std::max(0, heights()[static_cast<std::size_t>(to)] - heights()[static_cast<std::size_t>(from)]);
    }
    // Codes are laid out in threes: 1 to 3 lead to the next row, 4 and 6 stay in the row, 7 to 9
    // lead to the row before. 0 and 5 are no moves.
    int Offset(int code) const {
        const int c = grid.cols;
        const int offsets[] = {0, c - 1, c, c + 1, -1, 0, 1, -c - 1, -c, -c + 1};
        return offsets[code];
    }
    std::int16_t F(std::size_t at) const { return nodes[static_cast<std::size_t>(open[at])].f; }

    void SiftUp(std::size_t at) {
        // Equal entries swap too, so a cell pushed later rises past earlier ones of the same f.
        while (at > 1 && F(at / 2) >= F(at)) {
            std::swap(open[at], open[at / 2]);
            at /= 2;
        }
    }
    void SiftDown(std::size_t at) {
        for (;;) {
            std::size_t winner = at;
            // On a tie a child beats its parent and the right child beats the left. Changing
            // either comparison would change the routes.
            if (2 * at < open.size() && F(2 * at) <= F(winner)) {
                winner = 2 * at;
            }
            if (2 * at + 1 < open.size() && F(2 * at + 1) <= F(winner)) {
                winner = 2 * at + 1;
            }
            if (winner == at) {
                return;
            }
            std::swap(open[at], open[winner]);
            at = winner;
        }
    }
    void Relax(int current, int code, int goal) {
        const int cell = current + Offset(code);
        NavNode& node = nodes[static_cast<std::size_t>(cell)];
        if (node.closed) {
            return;
        }
        // A flat step costs 10, or 14 on a diagonal (the odd codes), multiplied by the climb plus
        // one: a diagonal climb of two costs 3 * 14 = 42.
        const int g = nodes[static_cast<std::size_t>(current)].g + (Rise(cell, current) + 1) * (code % 2 ? 14 : 10);
        const bool reached = node.g > 0;
        // A way of equal cost does not replace the first one found.
        if (reached && g >= node.g) {
            return;
        }
        node.g = static_cast<std::int16_t>(g);
        // The estimate counts straight steps only, so a flat diagonal neighbour is rated 20 though
        // it costs 14. The route found can therefore depend on the order of the search, not on
        // costs alone.
        node.f = static_cast<std::int16_t>(
            g + 10 * (std::abs(cell % grid.cols - goal % grid.cols) + std::abs(cell / grid.cols - goal / grid.cols)));
        node.direction = static_cast<std::uint8_t>(code);
        if (!reached) {
            open.push_back(cell);
            SiftUp(open.size() - 1);
            return;
        }
        // The cell is already open and its f has just dropped, so it can only rise. The scan skips
        // slot 0, whose filler would pass for cell 0.
        SiftUp(static_cast<std::size_t>(std::find(open.begin() + 1, open.end(), cell) - open.begin()));
    }

    // Held by reference, so the grid must outlive the search.
    const NavGrid& grid;
    std::vector<NavNode> nodes;
    std::vector<std::int32_t> open;
};

// Rolling land with walls of 9: seeded, so every run searches the same grids.
NavGrid Rough(int rows, int cols, unsigned seed, int wallPercent) {
    NavGrid grid(rows, cols, 5);
    unsigned state = seed;
    // Unsigned arithmetic wraps, so a seed gives the same sequence on each run; the upper bits are
    // used because the low ones of such a generator repeat quickly.
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 16;
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < cols; ++column) {
            const bool wall = static_cast<int>(next() % 100) < wallPercent;
            // A height is drawn only for cells that are not walls. Heights 0 to 2 never differ by
            // more than a climb of two, so only walls stop a bot here.
            grid.SetHeight(column, row, wall ? 9 : static_cast<int>(next() % 3));
        }
    }
    return grid;
}

TEST(NavGridSearch, GivesTheRoutesOfTheLiteralSearchOnEveryGrid) {
    struct GridCase {
        const char* name;
        NavGrid grid;
    };
    GridCase grids[] = {
        {"open field", Map({"00000000", "00000000", "00000000", "00000000", "00000000"})},
        {"wall with a gap", Map({"0000900000", "0000900000", "0000900000", "0000000000", "0000900000"})},
        {"holes and steps", Map({"0123#00000", "0#2345#000", "0000#00#00", "09990000#0", "00000#0000"})},
        {"walled-off corner", Map({"0009000", "0009000", "9999000", "0000000"})},
        {"rough, few walls", Rough(24, 31, 7, 10)},
        {"rough, many walls", Rough(30, 30, 12, 35)},
        {"rough, long and thin", Rough(3, 60, 3, 20)},
    };
    for (GridCase& c : grids) {
        NavGrid& grid = c.grid;
        const int cells = grid.rows * grid.cols;
        LiteralSearch literal(grid);
        std::vector<std::int32_t> expected;
        int routes = 0;
        // Searches one after another on the same grid, short and long, goals in walls included: each
        // must be unaffected by what the one before left behind.
        for (int start = 0; start < cells; start += 1 + cells / 20) {
            // The stride keeps it to at most 20 starts and 20 goals a grid: 744 cells give a
            // stride of 38.
            for (int goal = cells - 1; goal >= 0; goal -= 1 + cells / 20) {
                // Left out because the two differ here by design: the grid's path holds the cell,
                // the literal one is empty.
                if (goal == start) {
                    continue;
                }
                const bool found = literal.FindPath(start, goal, expected);
                ASSERT_EQ(grid.FindPath(start, goal), found) << c.name << ": " << start << " to " << goal;
                ASSERT_EQ(grid.path, expected) << c.name << ": " << start << " to " << goal;
                routes += found ? 1 : 0;
            }
        }
        // Without a single route found, the comparisons would have matched nothing but empty
        // paths.
        EXPECT_GT(routes, 0) << c.name;
    }
}

}  // namespace
