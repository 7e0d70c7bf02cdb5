#include "tests/units/ai/FlatLandBots.h"
#include "units/ai/AIManager.h"

#include <gtest/gtest.h>

namespace {

class StragglerTargetTest : public FlatLandBotTest {};

// A member left two bucket cells behind its leader runs back to it, an enemy standing ahead of it in
// its way. Its squad looks for enemies only in the cells around its leader's and so does its side,
// which never sees that enemy: the straggler looks for itself and takes it as its target.
TEST_F(StragglerTargetTest, AMemberLeftBehindTakesTheEnemyInItsWayAsItsTarget) {
    constexpr float LookLimit = 1.5f;  // a squad thinks once a second
    constexpr float Watched = 3.0f;
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        MakeLand(seed, 400.0f);
        Soldier* leader = AddSoldier(1, {20.0f, 50.0f, 0.0f});
        Soldier* straggler = AddSoldier(1, {21.0f, 50.0f, 0.0f});
        Soldier* enemy = AddSoldier(0, {230.0f, 58.0f, 0.0f});
        StartBots();
        ASSERT_EQ(straggler->squad, leader->squad);
        ASSERT_NE(enemy->squad, nullptr);
        straggler->SetPosition({250.0f, 50.0f, 0.0f});
        straggler->body.facing = {-1.0f, 0.0f, 0.0f};
        const Squad& squad = *leader->squad;

        float tookItAt = -1.0f;
        for (int frame = 0; frame < static_cast<int>(Watched / Frame); ++frame) {
            world.Update(Frame);
            ASSERT_FALSE(squad.contact) << "the squad itself sees nobody";
            ASSERT_EQ(leader->bot.target, nullptr);
            if (tookItAt < 0.0f && straggler->bot.target == enemy) {
                tookItAt = static_cast<float>(frame + 1) * Frame;
            }
        }
        EXPECT_GE(tookItAt, 0.0f) << "it never took the enemy in its way";
        EXPECT_LT(tookItAt, LookLimit);
        EXPECT_EQ(straggler->bot.target, enemy) << "it keeps its target as it runs";
        ClearLand();
    }
}

}  // namespace
