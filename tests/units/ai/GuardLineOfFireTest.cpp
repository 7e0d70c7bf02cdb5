#include "tests/units/ai/FlatLandBots.h"
#include "units/ActionState.h"
#include "units/ai/BotState.h"
#include "units/ai/BotTables.h"

#include <gtest/gtest.h>

namespace {

using GuardLineOfFireTest = FlatLandBotTest;

// A guard squad of two holds an area of radius 10. Its leader, its weapon spent, stands at the area's
// edge with an enemy a little beyond a bare hand's reach; its member, a flame thrower within reach of
// the enemy, stands behind the leader, who is in its shot. Neither reaches the enemy where it stands,
// so the area gives way and one of them attacks the enemy within half a minute, at slow and at fast frame rates,
// rather than the two watching it for good.
TEST_F(GuardLineOfFireTest, AGuardWhoseShotAMateBlocksLetsItsAreaGiveWay) {
    constexpr float Radius = 10.0f;
    constexpr float Watched = 30.0f;
    const Vec3 area = {100.0f, 100.0f, 0.0f};
    for (const float framesPerSecond : {4.0f, 12.0f, 30.0f}) {
        for (const unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << framesPerSecond << " frames a second, seed " << seed);
            MakeLand(seed, 200.0f);
            Soldier* leader = AddSoldier(1, area + Vec3{Radius + 0.4f, 0.0f, 0.0f});
            Soldier* member = AddSoldier(1, area + Vec3{Radius - 4.0f, 0.0f, 0.0f});
            Soldier* enemy = AddSoldier(0, area + Vec3{Radius + 2.8f, 0.0f, 0.0f});
            StartBots();
            JoinSquad(leader, member);
            ASSERT_EQ(leader->squad->leader, leader);
            Arm(leader, RocketLauncherKind, false);
            Arm(member, FlameThrowerKind, true);
            Arm(enemy, FlameThrowerKind, false);
            for (Soldier* soldier : {leader, member, enemy}) {
                soldier->body.facing = {1.0f, 0.0f, 0.0f};
            }
            GuardStandingWhereItIs(leader, Radius, area);
            const float frame = 1.0f / framesPerSecond;
            bool attacked = false;
            for (int step = 0; step < static_cast<int>(Watched * framesPerSecond) && !attacked; ++step) {
                world.Update(frame);
                for (const Soldier* guard : {leader, member}) {
                    attacked = attacked || guard->bot.InState(BotState::WantsFire) || guard->fired ||
                               guard->actionState == ActionStateMelee;
                }
            }
            EXPECT_TRUE(attacked) << "the guards watched the enemy for good";
            ClearLand();
        }
    }
}

}  // namespace
