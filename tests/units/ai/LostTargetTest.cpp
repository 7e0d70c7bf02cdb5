#include "tests/units/ai/FlatLandBots.h"
#include "units/ai/AIManager.h"

#include <gtest/gtest.h>

namespace {

class LostTargetTest : public FlatLandBotTest {};

// A leader walks west with its squad out of contact, its target an enemy it lost long ago far beyond
// sight behind it in the east. An enemy stands ahead in its way with its back to it: the leader looks
// where it walks, not back at the enemy it lost, so that its side sees the one ahead and it takes it
// as its target before it comes up to it.
TEST_F(LostTargetTest, ALeaderSeesTheEnemyAheadNotTheOneItLost) {
    constexpr float Watched = 30.0f;
    const Vec3 ahead = {180.0f, 150.0f, 0.0f};
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        MakeLand(seed, 400.0f);
        Soldier* enemy = AddSoldier(0, ahead);
        Soldier* leader = AddSoldier(1, {290.0f, 150.0f, 0.0f});
        Soldier* lost = AddSoldier(0, {370.0f, 150.0f, 0.0f});
        StartBots();
        ASSERT_NE(lost->squad, enemy->squad);
        lost->body.facing = {1.0f, 0.0f, 0.0f};
        enemy->body.facing = {-1.0f, 0.0f, 0.0f};
        leader->body.facing = {-1.0f, 0.0f, 0.0f};
        leader->bot.target = lost;
        Squad& squad = *leader->squad;
        squad.order = GoToPointOrder;
        squad.target = {100.0f, 150.0f, 0.0f};
        squad.Plan(nullptr);
        ASSERT_NE(leader->bot.pathNode, nullptr);

        float tookItAtX = -1.0f;
        for (int frame = 0; frame < static_cast<int>(Watched / Frame) && tookItAtX < 0.0f; ++frame) {
            world.Update(Frame);
            if (leader->bot.target == enemy) {
                tookItAtX = leader->body.position.x;
            }
        }
        ASSERT_GE(tookItAtX, 0.0f) << "it never took the enemy in its way";
        EXPECT_GT(tookItAtX, ahead.x) << "it took it only once past it";
        ClearLand();
    }
}

}  // namespace
