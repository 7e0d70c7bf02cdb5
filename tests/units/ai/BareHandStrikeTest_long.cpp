#include "tests/units/ai/FlatLandBots.h"
#include "units/ActionState.h"
#include "units/ai/AIManager.h"
#include "units/ai/BotTables.h"
#include "units/ai/GroundPlane.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class BareHandStrikeTest : public FlatLandBotTest {};

// A bare-handed member goes for an enemy who stands still a few units beyond its fighting spacing of
// 25 from its leader, so that every spot its hand (2.0) reaches him from lies beyond the spacing. It
// starts beside its leader (squad mates join within 1.7), crosses the spacing on its last steps, and
// still strikes him soon without turning back and forth, however long the frames.
TEST_F(BareHandStrikeTest, AMemberStrikesAStillEnemyJustBeyondItsSpacingWithoutPacing) {
    constexpr float StrikeLimit = 10.0f;  // seconds
    constexpr int MostTurnBacks = 3;
    constexpr float BeyondReachFromSpacing = 27.0f;
    const Vec3 leaderAt = {60.0f, 60.0f, 0.0f};
    for (const float apart : {31.0f, 33.0f}) {
        for (const int framesPerSecond : {4, 8, 20, 30}) {
            for (const unsigned seed : {1u, 2u, 3u}) {
                const Vec3 enemyAt = leaderAt + Vec3{apart, 0.0f, 0.0f};
                SCOPED_TRACE(testing::Message()
                             << apart << " apart, " << framesPerSecond << " frames a second, seed " << seed);
                const float frame = 1.0f / static_cast<float>(framesPerSecond);
                MakeLand(seed, 200.0f);
                Soldier* leader = AddSoldier(1, leaderAt);
                Soldier* member = AddSoldier(1, leaderAt + Vec3{0.0f, 1.6f, 0.0f});
                Soldier* enemy = AddSoldier(0, enemyAt);
                StartBots();
                ASSERT_EQ(member->squad, leader->squad);
                ASSERT_NE(enemy->squad, leader->squad);
                // Neither gun fires, so the leader stays and the enemy stands; the member has no gun.
                Arm(leader, FlameThrowerKind, false);
                Arm(enemy, FlameThrowerKind, false);
                member->weapons.clear();

                int turnBacks = 0;
                Vec3 lastStep = {0.0f, 0.0f, 0.0f};
                bool struck = false;
                for (int frames = 0; frames < static_cast<int>(StrikeLimit / frame) && !struck; ++frames) {
                    const Vec3 before = member->body.position;
                    world.Update(frame);
                    struck = member->actionState == ActionStateMelee;
                    const Vec3 step = ::Flat(member->body.position - before);
                    if (step.Length() > 0.01f) {
                        turnBacks += Vec3::Dot(step, lastStep) < 0.0f;
                        lastStep = step;
                    }
                }
                EXPECT_TRUE(struck) << "no strike in " << StrikeLimit << " s";
                EXPECT_LE(turnBacks, MostTurnBacks);
                EXPECT_LT(std::sqrt(FlatDistanceSq(enemy->body.position, enemyAt)), 1.0f) << "the enemy did not stand";
                EXPECT_GT(std::sqrt(FlatDistanceSq(enemy->body.position, leader->body.position)),
                          BeyondReachFromSpacing)
                    << "the leader came so near that the member struck from within its spacing";
                ClearLand();
            }
        }
    }
}

}  // namespace
