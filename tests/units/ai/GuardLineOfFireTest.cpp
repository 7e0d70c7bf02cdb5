#include "tests/units/ai/FlatLandBots.h"
#include "units/ActionState.h"
#include "units/ai/BotState.h"
#include "units/ai/BotTables.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

constexpr float Radius = 10.0f;
constexpr float Watched = 30.0f;
const Vec3 Area = {100.0f, 100.0f, 0.0f};

class GuardLineOfFireTest : public FlatLandBotTest {
protected:
    // Steps the world for half a minute at the frame rate, until one of the guards fires or strikes.
    bool OneAttacksWithinHalfAMinute(std::initializer_list<const Soldier*> guards, float framesPerSecond) {
        const float frame = 1.0f / framesPerSecond;
        for (int step = 0; step < static_cast<int>(Watched * framesPerSecond); ++step) {
            world.Update(frame);
            for (const Soldier* guard : guards) {
                if (guard->bot.InState(BotState::WantsFire) || guard->fired || guard->actionState == ActionStateMelee) {
                    return true;
                }
            }
        }
        return false;
    }
};

// A guard squad of two holds an area of radius 10. Its leader, its weapon spent, stands at the area's
// edge with an enemy a little beyond a bare hand's reach; its member, a flame thrower within reach of
// the enemy, stands behind the leader, who is in its shot. Neither reaches the enemy where it stands,
// so the area gives way and one of them attacks the enemy within half a minute, at slow and at fast frame rates,
// rather than the two watching it for good.
TEST_F(GuardLineOfFireTest, AGuardWhoseShotAMateBlocksLetsItsAreaGiveWay) {
    for (const float framesPerSecond : {4.0f, 12.0f, 30.0f}) {
        for (const unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << framesPerSecond << " frames a second, seed " << seed);
            MakeLand(seed, 200.0f);
            Soldier* leader = AddSoldier(1, Area + Vec3{Radius + 0.4f, 0.0f, 0.0f});
            Soldier* member = AddSoldier(1, Area + Vec3{Radius - 4.0f, 0.0f, 0.0f});
            Soldier* enemy = AddSoldier(0, Area + Vec3{Radius + 2.8f, 0.0f, 0.0f});
            ASSERT_NO_FATAL_FAILURE(StartSquadOfTwo(leader, member));
            Arm(leader, RocketLauncherKind, false);
            Arm(member, FlameThrowerKind, true);
            Arm(enemy, FlameThrowerKind, false);
            for (Soldier* soldier : {leader, member, enemy}) {
                soldier->body.facing = {1.0f, 0.0f, 0.0f};
            }
            GuardStandingWhereItIs(leader, Radius, Area);
            EXPECT_TRUE(OneAttacksWithinHalfAMinute({leader, member}, framesPerSecond))
                << "the guards watched the enemy for good";
            ClearLand();
        }
    }
}

// The same squad, its leader a rocket launcher inside the area within reach of a player who stands
// still just past the area's edge behind an obstacle, and its member, its weapon spent, at the edge
// beyond a bare hand's reach of him. The leader of so low a skill never walks round the cover to
// shoot, so the area gives way and the member goes for the player within half a minute, rather than
// the leader aiming at the cover and the member waiting at the edge for good.
TEST_F(GuardLineOfFireTest, AGuardWhoseTargetStandsBehindItsCoverLetsItsAreaGiveWay) {
    for (const float framesPerSecond : {4.0f, 12.0f, 30.0f}) {
        for (const unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << framesPerSecond << " frames a second, seed " << seed);
            MakeLand(seed, 200.0f);
            const Vec3 playerAt = Area + Vec3{Radius + 3.0f, 0.0f, 0.0f};
            Soldier* leader = AddSoldier(1, Area + Vec3{Radius - 5.0f, 0.0f, 0.0f});
            Soldier* member = AddSoldier(1, Area + Vec3{Radius - 1.0f, 4.0f, 0.0f});
            Soldier* player = AddSoldier(0, playerAt);
            ASSERT_NO_FATAL_FAILURE(StartSquadOfTwo(leader, member));
            world.ai.buckets.AddObstacle(playerAt.x - 1.5f, playerAt.y, 0.0f, 1.0f, 3.0f);
            player->playerControlled = 1;
            Arm(leader, RocketLauncherKind, true);
            Arm(member, RocketLauncherKind, false);
            for (Soldier* soldier : {leader, member}) {
                soldier->body.facing = {1.0f, 0.0f, 0.0f};
            }
            GuardStandingWhereItIs(leader, Radius, Area);
            EXPECT_TRUE(OneAttacksWithinHalfAMinute({leader, member}, framesPerSecond))
                << "the guards watched the player behind his cover for good";
            ClearLand();
        }
    }
}

}  // namespace
