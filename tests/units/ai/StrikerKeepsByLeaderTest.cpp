#include "tests/units/ai/FlatLandBots.h"
#include "units/ai/BotTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using StrikerKeepsByLeaderTest = FlatLandBotTest;

// A squad's leader holds a loaded rocket launcher where it stands, its enemy 45 away, beyond its
// reach and beyond the 35 from the leader within which a bare-handed member goes to strike. Its
// member, without a weapon, stays by the leader, at slow and at fast frame rates, whether it starts
// beside it or out toward the enemy, beyond the spacing it keeps from its leader in a fight: it does
// not step out for the enemy and get called back at every other step, running to and fro beside or
// short of its leader.
TEST_F(StrikerKeepsByLeaderTest, ABareHandedMemberStaysByItsLeaderWhenItsTargetStandsFarFromIt) {
    constexpr float Watched = 40.0f;
    constexpr float Settled = 1.0f;  // the most it walks in the last seconds
    const Vec3 leaderAt = {100.0f, 100.0f, 0.0f};
    const Vec3 starts[] = {{-3.0f, 2.0f, 0.0f}, {22.0f, 0.0f, 0.0f}};
    for (const Vec3 start : starts) {
        AtRatesAndSeeds({4.0f, 8.0f, 30.0f}, [&](float framesPerSecond) {
            Soldier* leader = AddSoldier(1, leaderAt);
            Soldier* member = AddSoldier(1, leaderAt + start);
            Soldier* enemy = AddSoldier(0, leaderAt + Vec3{45.0f, 0.0f, 0.0f});
            StartBots();
            JoinSquad(leader, member);
            ASSERT_EQ(leader->squad->leader, leader);
            Arm(leader, RocketLauncherKind, true);
            member->weapons.clear();
            enemy->weapons.clear();
            // The leader and the enemy keep their places whatever their bots choose.
            leader->frozen = 1;
            enemy->frozen = 1;

            const int frames = static_cast<int>(Watched * framesPerSecond);
            bool targeted = false;
            float walkedLate = 0.0f;
            for (int step = 0; step < frames; ++step) {
                const Vec3 before = member->body.position;
                world.Update(1.0f / framesPerSecond);
                targeted = targeted || member->bot.target == enemy;
                const Vec3 at = member->body.position;
                if (step >= frames / 2) {
                    walkedLate += std::hypot(at.x - before.x, at.y - before.y);
                }
            }
            EXPECT_TRUE(targeted) << "the member never took the enemy as its target";
            EXPECT_LE(walkedLate, Settled) << "it kept walking, now " << member->body.position.x - leaderAt.x
                                           << " ahead of its leader, having started " << start.x;
        });
    }
}

}  // namespace
