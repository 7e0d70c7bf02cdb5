#include "physics/PickupPull.h"
#include "physics/Integrators.h"
#include "physics/UnitSteps.h"
#include "tests/physics/PlayFixture.h"
#include "world/RigidBody.h"

#include <gtest/gtest.h>

#include <cstring>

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

// Where one frame's pull leaves an item, the frame's move made as the integrator makes it.
Vec3 PulledOver(Vec3 from, Vec3 to, float seconds, int soldierType, Vec3 item) {
    RigidBody body;
    body.position = item;
    PullPickupOverStep(from, to, seconds, 1.0f, soldierType, {item, 0.5f}, body);
    Matrix3 orientation = Matrix3::Identity();
    IntegrateItem(seconds, body, orientation);
    return body.position;
}

TEST(PickupPullTest, AFrameOfTwentyASecondOrShorterIsPulledAsOne) {
    for (const float seconds : {0.0f, 1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 20.0f}) {
        SCOPED_TRACE(seconds);
        RigidBody once;
        PullPickup({0, 0, 1}, 1.0f, FarReachingSoldierType, {{-4, 1, 0}, 0.5f}, once);
        RigidBody over;
        PullPickupOverStep({0, 0, 1}, {3, 0, 1}, seconds, 1.0f, FarReachingSoldierType, {{-4, 1, 0}, 0.5f}, over);
        EXPECT_EQ(0, std::memcmp(&once.velocity, &over.velocity, sizeof once.velocity));
        EXPECT_EQ(once.stopAfterStep, over.stopAfterStep);
    }
}

// A frame of 4 a second pulls an item as the short frames within it would, each toward where the
// soldier has got to: an item his pull can bring to him within the frame ends at him, within about a
// short frame's pull of his target point, whether he stands or runs at it, past it or from it. One
// pull over the whole frame would fling it past a soldier standing near, or leave it where a running
// one stood when the frame began.
TEST(PickupPullTest, ALongFramesPullEndsTheItemAtTheSoldier) {
    struct Case {
        const char* name;
        Vec3 to;  // where his target point gets to in the frame, from (0, 0, 1)
        Vec3 item;
    };
    const Case cases[] = {
        {"standing, the item near", {0, 0, 1}, {-2.5f, 0, 0}},
        {"running at it", {3.3f, 0, 1}, {5.0f, 0, 0}},
        {"running past it", {3.3f, 0, 1}, {1.5f, 2, 0}},
        {"running from it", {3.3f, 0, 1}, {-0.5f, 0, 0}},
    };
    constexpr float Frame = 0.25f;
    constexpr float ShortPull = 15.0f * 0.05f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 ends = PulledOver({0, 0, 1}, c.to, Frame, FarReachingSoldierType, c.item);
        EXPECT_LT((ends - c.to).Length(), ShortPull * 1.5f) << ends.x << ", " << ends.y << ", " << ends.z;
    }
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
