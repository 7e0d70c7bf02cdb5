#include "core/Random.h"
#include "tests/units/ai/FightWatch_host.h"
#include "tests/units/ai/FlatMap.h"
#include "tests/world/WorldFixture.h"
#include "tests/world/terrain/SyntheticTerrain.h"
#include "units/Soldier.h"
#include "units/ai/AIManager.h"
#include "units/ai/GroundPlane.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int PatrolCells = 20;  // a flat hand-made map of 20 x 20 cells of 5 units

// The centre of a cell of that map.
Vec3 CellCentre(int column, int row) {
    return {static_cast<float>(column * 5 + 2), static_cast<float>(row * 5 + 2), 0.0f};
}

float Level(float, float) { return 0.0f; }

class SquadPatrolTest : public WorldTest {};

// A leader walks the four sides of a square twice, at a game's frame rate, and stands for a few
// seconds at each corner, as a guard walks its area. Its first member, which stops catching up
// nearer its leader than the distance at which mates push each other apart, follows it round and
// settles beside it at each corner: neither turns back on the way, and at the last corner the member
// stands still within its spacing of the leader.
TEST_F(SquadPatrolTest, TheFirstMemberSettlesBesideItsLeaderAtEachCorner) {
    const struct {
        unsigned seed;
        int framesPerSecond;
    } cases[] = {{1, 20}, {2, 30}, {3, 20}, {4, 30}};
    constexpr float Stand = 5.0f;  // seconds at each corner, the walk there included
    const std::vector<Vec3> corners = {CellCentre(13, 8), CellCentre(13, 13), CellCentre(8, 13), CellCentre(8, 8)};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << " at " << c.framesPerSecond << " frames a second");
        world.Clear();
        FillTerrain(world.terrain, GridLand(10, 0.0f, 0.0f, 100.0f, Level, Level));
        SeedGameRandom(c.seed);
        Soldier* leader = world.CreateSoldier(0, 1, CellCentre(8, 8), 0.0f);
        Soldier* member = world.CreateSoldier(0, 1, CellCentre(8, 8) - Vec3{1.0f, 0.0f, 0.0f}, 0.0f);
        StartOnFlatMap(world, PatrolCells);
        Squad& squad = *leader->squad;
        // Chosen again, as a squad's leader is once mates move in or its leader falls, the leader
        // gives its followers the spacings of their places: the first keeps within 4.5.
        squad.ChooseLeader();
        ASSERT_EQ(squad.leader, leader);
        ASSERT_EQ(member->squad, &squad);
        const float frame = 1.0f / static_cast<float>(c.framesPerSecond);
        const int framesPerStep = c.framesPerSecond / 10;
        PacingWatch pacing;
        for (int round = 0; round < 2; ++round) {
            for (const Vec3 corner : corners) {
                squad.order = GoToPointOrder;
                squad.target = corner;
                squad.Plan(nullptr);
                for (int i = 0; i < static_cast<int>(Stand * static_cast<float>(c.framesPerSecond)); ++i) {
                    world.Update(frame);
                    if (i % framesPerStep == 0) {
                        pacing.AfterStep(world, frame * static_cast<float>(framesPerStep));
                    }
                }
                ASSERT_LT(FlatDistanceSq(leader->body.position, corner), 9.0f) << "the leader walks its round";
            }
        }
        EXPECT_EQ(pacing.most, 0) << pacing.who;
        EXPECT_FALSE(member->bot.Has(BotState::Moving) || member->bot.Has(BotState::Avoiding));
        EXPECT_LE(FlatDistanceSq(member->body.position, leader->body.position), member->spacing);
    }
}

}  // namespace
