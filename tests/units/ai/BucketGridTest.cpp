/*
 * Checks how the grid files obstacles and squads into cells, and how a squad's own tick carries it
 * from cell to cell. The first tests use a bare grid, the last one the grid of a world's AI
 * manager.
 */
#include "units/ai/BucketGrid.h"

#include "tests/world/WorldFixture.h"
#include "units/Soldier.h"
#include "units/ai/AIManager.h"

#include <gtest/gtest.h>

namespace {

TEST(BucketGrid, FilesObstaclesInTheNearestCell) {
    BucketGrid grid(3, 2, 100);
    grid.originX = -50.0f;
    grid.originY = 0.0f;
    struct Case {
        float x, y;
        int column, row;
    };
    // Cells are 100 wide and start at the origin (-50, 0): x = 51 lies 101 along, in column 1, and
    // y = 150 in row 1.
    const Case cases[] = {
        {-49.0f, 1.0f, 0, 0},
        {51.0f, 150.0f, 1, 1},
        {-500.0f, -500.0f, 0, 0},  // outside: the border cell
        {900.0f, 900.0f, 2, 1},
    };
    for (const Case& c : cases) {
        grid.AddObstacle(c.x, c.y, 0.0f, 1.0f, 2.0f);
        const std::list<Obstacle>& cell = grid.obstacleCells[grid.CellIndex(c.column, c.row)];
        ASSERT_FALSE(cell.empty()) << c.x;
        // The first and third cases share cell (0, 0), so the newest obstacle is looked for at the
        // back of the list.
        EXPECT_EQ(cell.back().x, c.x);
    }
}

TEST(BucketGrid, ALevelUnderOneCellStillHasACell) {
    BucketGrid grid;
    grid.Reset(0, 0, 100);
    grid.AddObstacle(0.5f, 0.5f, 0.0f, 1.0f, 1.0f);
    ASSERT_EQ(grid.obstacleCells.size(), 1u);
    EXPECT_EQ(grid.obstacleCells[0].size(), 1u);
}

class SquadCellTest : public WorldTest {};

TEST_F(SquadCellTest, ASquadFollowsItsLeaderOneCellPerTick) {
    world.CreateSoldier(0, 0, {10.0f, 10.0f, 0.0f}, 0.0f);
    world.ai.Init(&world);
    AIManager& ai = world.ai;
    ai.buckets.Reset(4, 4, 100);
    Squad& squad = ai.brains[0].squads.front();
    ai.buckets.InsertSquad(&squad);
    // The leader jumps two columns at once, from 0 to 2, but the squad passes through column 1 and
    // needs a second tick to catch up.
    squad.leader->body.position = {250.0f, 10.0f, 0.0f};
    squad.Tick();
    EXPECT_EQ(squad.cellColumn, 1);
    EXPECT_EQ(ai.buckets.squadCells[ai.buckets.CellIndex(0, 0)].size(), 0u);
    squad.Tick();
    EXPECT_EQ(squad.cellColumn, 2);
    ASSERT_EQ(ai.buckets.squadCells[ai.buckets.CellIndex(2, 0)].size(), 1u);
    EXPECT_EQ(ai.buckets.squadCells[ai.buckets.CellIndex(2, 0)][0], &squad);

    Squad empty(&ai);
    ai.buckets.InsertSquad(&empty);
    // Counting over the whole grid also shows that the moved squad left no entry behind in its
    // earlier cells.
    std::size_t filed = 0;
    for (const std::vector<Squad*>& cell : ai.buckets.squadCells) {
        filed += cell.size();
    }
    EXPECT_EQ(filed, 1u) << "a squad without a leader is not filed";
}

}  // namespace
