#include "physics/PickupPull.h"
#include "physics/Integrators.h"
#include "physics/UnitSteps.h"
#include "tests/physics/PlayFixture.h"
#include "world/RigidBody.h"

#include <gtest/gtest.h>

namespace {

TEST(PickupPullTest, ItemsWithinReachAreDrawnAtTheTypesSpeed) {
    struct Case {
        const char* name;
        int soldierType;
        float distance;  // from the target along -x, soldier radius 1, item radius 0.5
        bool pulled;
        float speed;
    };
    const Case cases[] = {
        {"near reach, inside", 0, 1.95f, true, 6.0f},
        {"near reach, just outside", 4, 2.05f, false, 0.0f},
        {"far reach, inside", FarReachingSoldierType, 5.45f, true, 15.0f},
        {"far reach, just outside", FarReachingSoldierType, 5.55f, false, 0.0f},
        {"already at the target", 0, 0.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RigidBody body;
        body.resting = 1;
        body.velocity = {0, 0, -1};
        PullPickup({0, 0, 0}, 1.0f, c.soldierType, {{-c.distance, 0, 0}, 0.5f}, body);
        EXPECT_EQ(c.pulled, body.stopAfterStep == 1);
        EXPECT_EQ(!c.pulled, body.resting == 1);
        // Towards +x, curling to -y and up by a third of the speed.
        const Vec3 expected = c.pulled ? Vec3{c.speed, -c.speed / 3.0f, c.speed / 3.0f} : Vec3{0, 0, -1};
        EXPECT_TRUE(Vec3::NearlyEqual(expected, body.velocity, 1e-5f));
    }
}

TEST(PickupPullTest, TwoPullsInOneFrameDivideTheMoveByTwo) {
    RigidBody body;
    body.mass = 1.0f;
    body.gravityScale = 1.0f;
    PullPickup({0, 0, 0}, 1.0f, 0, {{-1, 0, 0}, 0.5f}, body);
    EXPECT_EQ(1.0f, body.dampingDivisor);
    PullPickup({0, 0, 0}, 1.0f, 0, {{0, -1, 0}, 0.5f}, body);
    EXPECT_EQ(2.0f, body.dampingDivisor);
    EXPECT_TRUE(Vec3::NearlyEqual({2, 6, 2}, body.velocity, 1e-5f));  // the second pull's, +y
    Matrix3 orientation = Matrix3::Identity();
    IntegrateItem(0.1f, body, orientation);
    EXPECT_TRUE(Vec3::NearlyEqual({0.1f, 0.3f, 0.1f}, body.position, 1e-5f));
    EXPECT_TRUE(Vec3::NearlyEqual({0, 0, 0}, body.velocity, 0.0f));
    // The step cleared the one-step flag: the next pull counts afresh.
    PullPickup({0, 0, 0}, 1.0f, 0, {{-1, 0, 0}, 0.5f}, body);
    EXPECT_EQ(1.0f, body.dampingDivisor);
}

TEST_F(PlayTest, SoldiersPullTheGrenadesTheyCanTakeTowardTheirChest) {
    for (int room : {0, 3}) {
        world.Clear();
        GrenadeTypes[0].maxCount = room;
        Soldier* soldier = AddSoldier(0, {0, 0, 0});
        soldier->grenades.clear();
        GrenadePickup* near = AddGrenade({1.0f, 0, 1.4f});
        GrenadePickup* far = AddGrenade({10.0f, 0, 1.4f});
        AttractPickups(world.physics);
        EXPECT_EQ(room > 0, near->body.stopAfterStep == 1) << room;
        if (room > 0) {
            EXPECT_NEAR(-6.0f, near->body.velocity.x, 1e-4f);  // straight at the chest
        }
        EXPECT_EQ(0, far->body.stopAfterStep);
    }
}

}  // namespace
