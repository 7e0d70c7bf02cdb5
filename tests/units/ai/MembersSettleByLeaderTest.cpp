#include "tests/units/ai/FlatLandBots.h"
#include "units/ai/BotTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using MembersSettleByLeaderTest = FlatLandBotTest;

// A guard squad of two holds an area of radius 10; its enemy stands 30 outside it, beyond the reach of
// the guns both hold, and its leader stands at the area's edge nearest the enemy, where fighting from
// the edge sends its member too. The member settles beside the leader, at slow and at fast frame
// rates: it is not pushed off the leader a whole stride at every step and walked back to the edge at
// the next.
TEST_F(MembersSettleByLeaderTest, AMemberSentWhereItsLeaderStandsSettlesBesideIt) {
    constexpr float Radius = 10.0f;
    constexpr float Watched = 10.0f;
    constexpr float Settled = 1.0f;  // the most it walks in the last half
    const Vec3 area = {100.0f, 100.0f, 0.0f};
    const Vec3 leaderAt = area + Vec3{Radius, 0.0f, 0.0f};
    for (const float framesPerSecond : {4.0f, 6.0f, 8.0f, 30.0f}) {
        for (const unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << framesPerSecond << " frames a second, seed " << seed);
            MakeLand(seed, 200.0f);
            Soldier* leader = AddSoldier(1, leaderAt);
            Soldier* member = AddSoldier(1, leaderAt + Vec3{-3.0f, 1.0f, 0.0f});
            Soldier* enemy = AddSoldier(0, leaderAt + Vec3{30.0f, 0.0f, 0.0f});
            StartBots();
            JoinSquad(leader, member);
            ASSERT_EQ(leader->squad->leader, leader);
            Arm(leader, MachineGunKind, true);
            Arm(member, MachineGunKind, true);
            enemy->weapons.clear();
            GuardStandingWhereItIs(leader, Radius, area);
            leader->frozen = 1;
            enemy->frozen = 1;

            const int frames = static_cast<int>(Watched * framesPerSecond);
            float walkedLate = 0.0f;
            float longestStep = 0.0f;
            for (int step = 0; step < frames; ++step) {
                const Vec3 before = member->body.position;
                world.Update(1.0f / framesPerSecond);
                const Vec3 at = member->body.position;
                const float moved = std::hypot(at.x - before.x, at.y - before.y);
                if (step >= frames / 2) {
                    walkedLate += moved;
                    longestStep = std::max(longestStep, moved);
                }
            }
            const Vec3 at = member->body.position;
            EXPECT_LE(walkedLate, Settled) << "it kept walking (longest step " << longestStep << "), now "
                                           << std::hypot(at.x - leaderAt.x, at.y - leaderAt.y) << " from its leader";
            ClearLand();
        }
    }
}

}  // namespace
