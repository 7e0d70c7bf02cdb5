#include "tests/units/ai/FlatLandBots.h"
#include "units/ai/AIManager.h"
#include "units/ai/BotTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// A guard stands at its area's edge facing its target, an enemy within sight that has gone down
// behind a ridge: neither sees the other any more, so the guard's squad is out of contact and chooses
// no target. The guard lets go of the one it cannot see and walks its area again, rather than stand at
// the edge facing the ridge for as long as the enemy stays behind it.
TEST_F(LostTargetTest, AGuardLetsGoOfATargetBehindARidgeAndWalksOn) {
    constexpr float Watched = 5.0f;
    constexpr float Walked = 2.0f;
    constexpr float RidgeX = 120.0f;  // a line of the land's grid: the ridge rises from 100 and falls to 140
    const auto ridge = [](float x, float) { return x == RidgeX ? 5.0f : 0.0f; };
    const Vec3 area = {90.0f, 100.0f, 0.0f};
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        MakeLand(seed, 200.0f, ridge);
        const Vec3 edge = area + Vec3{9.0f, 0.0f, 0.0f};
        Soldier* guard = AddSoldier(1, edge);
        Soldier* enemy = AddSoldier(0, {145.0f, 100.0f, 0.0f});
        StartBots();
        world.ai.SetSkill(0.0f);
        // A machine gun would reach the enemy from the area's edge, were the ridge not in the way.
        Arm(guard, MachineGunKind, true);
        ASSERT_LT(Vec3::DistanceSquared(guard->body.position, enemy->body.position), world.ai.skill.sightRangeSq);
        world.ai.AddGoal(1, HoldAreaGoal, 1, 10.0f, area, true, nullptr, {});
        world.ai.brains[1].PutOnGoal(guard->squad, 0, 0);
        guard->body.facing = {1.0f, 0.0f, 0.0f};
        // Its side saw the enemy before it went down behind the ridge.
        world.ai.brains[1].enemies.push_back({enemy, enemy->body.position});
        enemy->bot.sightMask |= BotState::KnownBit(1);
        guard->bot.target = enemy;

        float walked = 0.0f;
        for (int frame = 0; frame < static_cast<int>(Watched / Frame); ++frame) {
            world.Update(Frame);
            ASSERT_FALSE(guard->squad->contact);
            walked = std::max(walked, std::sqrt(Vec3::DistanceSquared(guard->body.position, edge)));
        }
        EXPECT_EQ(guard->bot.target, nullptr);
        EXPECT_GT(walked, Walked) << "it stood facing the ridge";
        ClearLand();
    }
}

}  // namespace
