/*
 * Checks Rebound and BounceOnGround on bare vectors, without a world. Both change direction and
 * speed in place, and BounceOnGround also tells whether the grenade came to rest.
 */
#include "physics/Rebound.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ReboundTest, ReflectsScalesAndSplitsTheVelocity) {
    Vec3 direction = {0.6f, 0, -0.8f};
    float speed = 10.0f;
    Rebound(direction, speed, {0, 0, 1}, 0.5f);
    EXPECT_NEAR(5.0f, speed, 1e-5f);
    EXPECT_TRUE(Vec3::NearlyEqual({0.6f, 0, 0.8f}, direction, 1e-6f));
}

TEST(ReboundTest, NoSpeedLeftKeepsAFiniteDirection) {
    struct Case {
        float speed;
        float restitution;
    };
    for (const Case& c : {Case{10.0f, 0.0f}, Case{0.0f, 0.5f}}) {
        Vec3 direction = {0.6f, 0, -0.8f};
        float speed = c.speed;
        Rebound(direction, speed, {0, 0, 1}, c.restitution);
        EXPECT_EQ(0.0f, speed);
        EXPECT_TRUE(std::isfinite(direction.x) && std::isfinite(direction.z));
        // A zero velocity has no direction to normalise, so the old one must stay, exactly and
        // unreflected.
        EXPECT_TRUE(Vec3::NearlyEqual({0.6f, 0, -0.8f}, direction, 0.0f));
    }
}

TEST(ReboundTest, SlowGrenadesComeToRestOnTheGround) {
    Vec3 direction = {0, 0, -1};
    float speed = 0.19f;
    // Half of 0.19 is 0.095, which rests; half of 0.2 is 0.1, which bounces. The limit lies
    // between.
    EXPECT_TRUE(BounceOnGround(direction, speed, {0, 0, 1}, 0.5f, 0.01f));
    EXPECT_EQ(0.0f, speed);
    speed = 0.2f;
    EXPECT_FALSE(BounceOnGround(direction, speed, {0, 0, 1}, 0.5f, 0.01f));
    EXPECT_NEAR(0.1f, speed, 1e-6f);
    EXPECT_EQ(1.0f, direction.z);
}
