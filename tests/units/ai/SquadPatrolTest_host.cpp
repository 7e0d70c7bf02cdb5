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

struct Patrol {
    unsigned seed;
    int framesPerSecond;
    int members;        // followers besides the leader
    bool chosenLeader;  // the leader chosen again, as once mates move in or a leader falls
};

class SquadPatrolTest : public WorldTest {
protected:
    // A squad of bots on a flat map: the leader at the first corner, its members in a row just behind
    // it, as near one another as the squad's joining asks and their contact lets them stand.
    Squad& StandSquad(const Patrol& p, Vec3 start) {
        world.Clear();
        FillTerrain(world.terrain, GridLand(10, 0.0f, 0.0f, 100.0f, Level, Level));
        SeedGameRandom(p.seed);
        Soldier* leader = world.CreateSoldier(0, 1, start, 0.0f);
        for (int i = 0; i < p.members; ++i) {
            const float across = 1.2f * (static_cast<float>(i) - 0.5f * static_cast<float>(p.members - 1));
            world.CreateSoldier(0, 1, start + Vec3{-1.0f, across, 0.0f}, 0.0f);
        }
        StartOnFlatMap(world, PatrolCells);
        Squad& squad = *leader->squad;
        if (p.chosenLeader) {
            squad.ChooseLeader();
        }
        return squad;
    }

    // The leader walks the four sides of a square twice at the game's frame rate, as a guard walks
    // its area, and stands for a few seconds at each corner; the watch sees every 0.1 s step.
    void WalkSquare(Squad& squad, const std::vector<Vec3>& corners, int framesPerSecond, PacingWatch& pacing) {
        constexpr float Stand = 5.0f;  // seconds at each corner, the walk there included
        const float frame = 1.0f / static_cast<float>(framesPerSecond);
        const int framesPerStep = framesPerSecond / 10;
        for (int round = 0; round < 2; ++round) {
            for (const Vec3 corner : corners) {
                squad.order = GoToPointOrder;
                squad.target = corner;
                squad.Plan(nullptr);
                for (int i = 0; i < static_cast<int>(Stand * static_cast<float>(framesPerSecond)); ++i) {
                    world.Update(frame);
                    if (i % framesPerStep == 0) {
                        pacing.AfterStep(world, frame * static_cast<float>(framesPerStep));
                    }
                }
                ASSERT_LT(FlatDistanceSq(squad.leader->body.position, corner), 9.0f) << "the leader walks its round";
            }
        }
    }
};

const std::vector<Vec3> Corners = {CellCentre(13, 8), CellCentre(13, 13), CellCentre(8, 13), CellCentre(8, 8)};

// The first member stops catching up nearer its leader than the distance at which mates push each
// other apart. It follows the leader round and settles beside it at each corner: neither turns back
// on the way, and at the last corner the member stands still within its spacing of the leader.
TEST_F(SquadPatrolTest, TheFirstMemberSettlesBesideItsLeaderAtEachCorner) {
    const Patrol patrols[] = {{1, 20, 1, true}, {2, 30, 1, true}, {3, 20, 1, true}, {4, 30, 1, true}};
    for (const Patrol& p : patrols) {
        SCOPED_TRACE(testing::Message() << "seed " << p.seed << " at " << p.framesPerSecond << " frames a second");
        Squad& squad = StandSquad(p, CellCentre(8, 8));
        ASSERT_EQ(squad.MemberCount(), 2);
        const Soldier* leader = squad.leader;
        const Soldier* member = squad.members.back();
        ASSERT_NE(member, leader);
        PacingWatch pacing;
        ASSERT_NO_FATAL_FAILURE(WalkSquare(squad, Corners, p.framesPerSecond, pacing));
        EXPECT_EQ(pacing.most, 0) << pacing.who;
        EXPECT_FALSE(member->bot.Has(BotState::Moving) || member->bot.Has(BotState::Avoiding));
        EXPECT_LE(FlatDistanceSq(member->body.position, leader->body.position), member->spacing);
    }
}

// Members stop catching up at spacings that differ by about 1, so that two of them behind the leader
// stand within the distance at which mates push each other apart. Pushed apart, they settle side by
// side round the leader rather than past it, and at the last corner every member stands still within
// its spacing of the leader, whether the squad kept the spacings its members joined with or had them
// given again with its leader. A member that stepped round the leader may turn back once in the two
// rounds, when the leader walks off the way the member came from.
TEST_F(SquadPatrolTest, EveryMemberOfALargerSquadSettlesAroundItsLeader) {
    const Patrol patrols[] = {{1, 20, 2, true},  {2, 30, 3, true},  {3, 20, 3, true}, {4, 30, 2, false},
                              {5, 20, 3, false}, {6, 30, 3, false}, {7, 20, 2, true}};
    for (const Patrol& p : patrols) {
        SCOPED_TRACE(testing::Message() << "seed " << p.seed << " at " << p.framesPerSecond << " frames a second, "
                                        << p.members << " members" << (p.chosenLeader ? ", leader chosen" : ""));
        Squad& squad = StandSquad(p, CellCentre(8, 8));
        ASSERT_EQ(squad.MemberCount(), p.members + 1);
        PacingWatch pacing;
        ASSERT_NO_FATAL_FAILURE(WalkSquare(squad, Corners, p.framesPerSecond, pacing));
        EXPECT_LE(pacing.most, 1) << pacing.who;
        for (const Soldier* member : squad.members) {
            if (member == squad.leader) {
                continue;
            }
            EXPECT_FALSE(member->bot.Has(BotState::Moving) || member->bot.Has(BotState::Avoiding));
            EXPECT_LE(FlatDistanceSq(member->body.position, squad.leader->body.position), member->spacing);
        }
    }
}

}  // namespace
