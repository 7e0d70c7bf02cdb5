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

// A guard of an area of radius 10 faces an enemy that stands still beyond the area's edge, its own
// weapon spent so that it never comes nearer. Where the guard's weapon reaches the enemy from the
// edge, the guard fights from its area and never leaves it. Where it does not, the area gives way
// after a while: the guard goes out and comes within reach of the enemy, rather than watch it from
// the edge for as long as the enemy stands there.
TEST_F(GuardInContactTest, AGuardGoesOutAfterAnEnemyThatStaysOutOfItsReach) {
    constexpr float Radius = 10.0f;
    constexpr float Watched = 30.0f;
    constexpr float EdgeLeeway = 3.0f;  // how far past its edge fighting may take a guard held to it
    const Vec3 area = {100.0f, 100.0f, 0.0f};
    const struct {
        const char* what;
        int kind;
        bool loaded;
        float beyondEdge;  // the enemy's distance from the area's edge
        bool goesOut;
    } cases[] = {
        {"a flame thrower reaches the enemy from the edge", FlameThrowerKind, true, 10.0f, false},
        {"the enemy stands past a flame thrower's reach", FlameThrowerKind, true, 20.0f, true},
        {"a spent weapon leaves a bare hand", FlameThrowerKind, false, 3.4f, true},
    };
    for (const auto& c : cases) {
        for (const unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
            MakeLand(seed, 200.0f);
            // It walks east to its area's centre, towards the enemy.
            Soldier* guard = AddSoldier(1, area - Vec3{Radius - 2.0f, 0.0f, 0.0f});
            Soldier* enemy = AddSoldier(0, area + Vec3{Radius + c.beyondEdge, 0.0f, 0.0f});
            StartBots();
            ASSERT_NE(guard->squad, enemy->squad);
            Arm(guard, c.kind, c.loaded);
            Arm(enemy, c.kind, false);
            guard->body.facing = {1.0f, 0.0f, 0.0f};
            enemy->body.facing = {1.0f, 0.0f, 0.0f};
            world.ai.AddGoal(1, HoldAreaGoal, 1, Radius, area, true, nullptr, {});
            world.ai.brains[1].PutOnGoal(guard->squad, 0, 0);
            ASSERT_EQ(guard->squad->order, HoldAreaOrder);
            const float reach = std::sqrt(FiringRangeSq(c.loaded ? c.kind : NoWeaponKind));

            float farthestOut = 0.0f;
            float nearest = FlatDistance(guard->body.position, enemy->body.position);
            for (int frame = 0; frame < static_cast<int>(Watched / Frame); ++frame) {
                world.Update(Frame);
                farthestOut = std::max(farthestOut, FlatDistance(guard->body.position, area) - Radius);
                nearest = std::min(nearest, FlatDistance(guard->body.position, enemy->body.position));
            }
            EXPECT_EQ(guard->bot.target, enemy);
            if (c.goesOut) {
                EXPECT_LE(nearest, reach) << "it never came within reach of the enemy";
            } else {
                EXPECT_LE(nearest, reach);
                EXPECT_LE(farthestOut, EdgeLeeway) << "it left its area for an enemy it reached from there";
            }
            ClearLand();
        }
    }
}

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
