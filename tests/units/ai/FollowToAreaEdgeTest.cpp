#include "tests/units/ai/FlatLandBots.h"
#include "units/ai/BotTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using FollowToAreaEdgeTest = FlatLandBotTest;

// A guard squad of two holds an area of radius 10 with nobody to fight; its leader, its weapon spent,
// stands 6 outside the area and looks around there. Its member, inside the area, follows it no further
// than the area's edge and settles, at slow and at fast frame rates: it does not run out after the
// leader until the area's leash calls it back, which in battle sends it to and fro.
TEST_F(FollowToAreaEdgeTest, AMemberFollowsALeaderOutsideItsAreaToTheEdge) {
    constexpr float Radius = 10.0f;
    constexpr float Watched = 20.0f;
    constexpr float EdgeSlack = 0.25f;
    constexpr float Settled = 0.5f;  // the most it walks in the last seconds
    const Vec3 area = {100.0f, 100.0f, 0.0f};
    for (const float framesPerSecond : {4.0f, 12.0f, 30.0f}) {
        for (const unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << framesPerSecond << " frames a second, seed " << seed);
            MakeLand(seed, 200.0f);
            Soldier* leader = AddSoldier(1, area + Vec3{Radius + 6.0f, 0.0f, 0.0f});
            Soldier* member = AddSoldier(1, area + Vec3{0.0f, 4.0f, 0.0f});
            ASSERT_NO_FATAL_FAILURE(StartSquadOfTwo(leader, member));
            Arm(leader, MachineGunKind, false);
            Arm(member, MachineGunKind, true);
            GuardStandingWhereItIs(leader, Radius, area);

            const float frame = 1.0f / framesPerSecond;
            const int frames = static_cast<int>(Watched * framesPerSecond);
            float farthestOut = 0.0f;
            Vec3 settledAt = member->body.position;
            float walkedLate = 0.0f;
            for (int step = 0; step < frames; ++step) {
                const Vec3 before = member->body.position;
                world.Update(frame);
                const Vec3 at = member->body.position;
                farthestOut = std::max(farthestOut, std::hypot(at.x - area.x, at.y - area.y) - Radius);
                if (step >= frames / 2) {
                    walkedLate += std::hypot(at.x - before.x, at.y - before.y);
                } else {
                    settledAt = at;
                }
            }
            EXPECT_LE(farthestOut, EdgeSlack) << "it ran out of its area after the leader";
            EXPECT_LE(walkedLate, Settled) << "it kept walking from " << settledAt.x << ", " << settledAt.y;
            ClearLand();
        }
    }
}

}  // namespace
