#include "tests/units/ai/HeadlessBattle_host.h"
#include "tests/world/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

const std::string BattleLevel = std::string(KEXO_SOURCE_DIR) + "/data/levels/test_battle.txt";
constexpr int FrameLimit = 600;  // ten seconds

class BattleTest : public WorldTest {};

TEST_F(BattleTest, TheSameSeedFightsTheSameBattle) {
    std::vector<Vec3> first;
    for (int run = 0; run < 2; ++run) {
        HeadlessBattle battle(world, 11);
        ASSERT_TRUE(battle.Load(BattleLevel));
        ASSERT_EQ(world.soldiers.size(), 8u);
        const BattleOutcome outcome = battle.Run(FrameLimit);
        EXPECT_TRUE(outcome.finite);
        if (run == 0) {
            first = outcome.positions;
            continue;
        }
        ASSERT_EQ(outcome.positions.size(), first.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(outcome.positions[i].x, first[i].x) << i;
            EXPECT_EQ(outcome.positions[i].y, first[i].y) << i;
        }
    }
}

}  // namespace
