#include "tests/units/ai/FlatLandBots.h"
#include "units/ai/AIManager.h"
#include "units/ai/BotTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class GuardInContactTest : public FlatLandBotTest {
protected:
    static float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

// A guard squad stands at its point and looks around when its side, through another squad, sees an
// enemy near it, beyond the guard's own sight. In contact with nobody to fight, the guard looks around
// for its three thinks as it would out of contact, and its side then sends it to another point of its
// area.
TEST_F(GuardInContactTest, AGuardInContactWithNobodyInSightWalksOnAfterLookingAround) {
    constexpr float Radius = 10.0f;
    // Three thinks of a second, then a goal pass every 2 s, twice over.
    constexpr float Watched = 20.0f;
    const Vec3 area = {150.0f, 150.0f, 0.0f};
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        MakeLand(seed, 400.0f);
        Soldier* guard = AddSoldier(1, area + Vec3{2.0f, 0.0f, 0.0f});
        Soldier* enemy = AddSoldier(0, {245.0f, 150.0f, 0.0f});
        Soldier* lookout = AddSoldier(1, {230.0f, 150.0f, 0.0f});
        StartBots();
        world.ai.SetSkill(0.0f);
        ASSERT_NE(guard->squad, lookout->squad);
        // Neither the enemy nor the look-out comes nearer the other.
        Arm(enemy, FlameThrowerKind, false);
        Arm(lookout, FlameThrowerKind, false);
        lookout->body.facing = {1.0f, 0.0f, 0.0f};
        ASSERT_GT(Vec3::DistanceSquared(guard->body.position, enemy->body.position), world.ai.skill.sightRangeSq);
        world.ai.AddGoal(1, HoldAreaGoal, 1, Radius, area, true, nullptr, {});
        Squad& squad = *guard->squad;
        world.ai.brains[1].PutOnGoal(&squad, 0, 0);
        ASSERT_EQ(squad.order, HoldAreaOrder);

        // How often its side sends it to another point while it is in contact.
        int pointsInContact = 0;
        Vec3 point = squad.target;
        for (int frame = 0; frame < static_cast<int>(Watched / Frame); ++frame) {
            world.Update(Frame);
            ASSERT_EQ(guard->bot.target, nullptr);
            if (squad.contact && Vec3::DistanceSquared(squad.target, point) > 0.0f) {
                ++pointsInContact;
            }
            point = squad.target;
        }
        EXPECT_TRUE(squad.contact);
        EXPECT_GE(pointsInContact, 2) << "it stood at its point for good";
        ClearLand();
    }
}

}  // namespace
