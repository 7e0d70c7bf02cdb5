/*
 * Checks how one step turns forces into velocity, position and orientation for items, soldiers and
 * vehicles. The integrator tests fill a body's force lists, call an integrator and read back both
 * the body and what is left in the lists. The two kinds of timed force differ: an item gains F / m
 * in each full step, a vehicle F h / m. The last tests cover contact impulses, the torque of a
 * force at a point, and reflection.
 */
#include "core/MathConstants.h"
#include "physics/Integrators.h"
#include "physics/Reflect.h"
#include "physics/SoldierMotion.h"
#include "physics/VehicleBody.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(IntegratorTest, ItemTimedForcesActWholeThenForTheirShareOfTheLastStep) {
    RigidBody body;
    body.gravityScale = 0.0f;
    body.mass = 2.0f;
    body.timedForces.push_back({{6, 0, 0}, 0.01f});
    Matrix3 orientation = Matrix3::Identity();
    // Each full step adds 6 / 2 = 3, whatever its length. After three steps of 0.003 s only 0.001
    // s of the 0.01 s is left, so the fourth adds a third of 3 and ends at 10.
    const float expected[] = {3, 6, 9, 9 + 3 * (0.001f / 0.003f)};
    for (float velocity : expected) {
        IntegrateItem(0.003f, body, orientation);
        EXPECT_NEAR(velocity, body.velocity.x, 1e-3f);
    }
    EXPECT_TRUE(body.timedForces.empty());
}

TEST(IntegratorTest, ItemImpulsesAndGravity) {
    struct Case {
        float h;
        unsigned char resting, supported, oneStep;
        float expectedVz;
    };
    // Impulses change the velocity by F / m whatever the step; gravity only for a free body.
    const Case cases[] = {
        {0.1f, 0, 0, 0, 4.0f - 0.98f},
        {0.5f, 0, 0, 0, 4.0f - 4.9f},
        {0.1f, 1, 0, 0, 4.0f},
        {0.1f, 0, 1, 0, 4.0f},
    };
    // The impulse gives 2 / 0.5 = 4 upward, and gravity takes off 9.8 h unless the body is resting
    // or supported. The position moves by the new velocity, not the old one, and the list must end
    // empty or the impulse would act again in the next step.
    for (const Case& c : cases) {
        RigidBody body;
        body.mass = 0.5f;
        body.resting = c.resting;
        body.supported = c.supported;
        body.impulses.push_back({0, 0, 2});
        Matrix3 orientation = Matrix3::Identity();
        IntegrateItem(c.h, body, orientation);
        EXPECT_NEAR(c.expectedVz, body.velocity.z, 1e-5f);
        EXPECT_NEAR(c.expectedVz * c.h, body.position.z, 1e-5f);
        EXPECT_TRUE(body.impulses.empty());
    }
}

// The velocity is divided by 3 for the move only: x goes 6 / 3 * 0.5 = 1 and z goes 3 / 3 * 0.5 =
// 0.5, with no gravity in it. Afterwards the velocity is zero and the flag is cleared, so the next
// step is an ordinary one.
TEST(IntegratorTest, AOneStepItemMovesOnceByItsDividedVelocity) {
    RigidBody body;
    body.velocity = {6, 0, 3};
    body.stopAfterStep = 1;
    body.dampingDivisor = 3.0f;
    Matrix3 orientation = Matrix3::Identity();
    IntegrateItem(0.5f, body, orientation);
    EXPECT_TRUE(Vec3::NearlyEqual({1, 0, 0.5f}, body.position, 1e-6f));
    EXPECT_TRUE(Vec3::NearlyEqual({0, 0, 0}, body.velocity, 0.0f));
    EXPECT_EQ(0, body.stopAfterStep);
}

// An angular impulse of 2 through the identity inertia gives a spin of 2 whatever the step, and
// the spin then turns the matrix by 0.1 * 2 = 0.2. The diagonal stays at 1, so the step does not
// bring the rows back to unit length.
TEST(IntegratorTest, TorqueTurnsTheOrientationThroughTheWorldInertia) {
    RigidBody body;
    body.gravityScale = 0.0f;
    body.inverseInertia = Matrix3::Identity();
    body.angularImpulses.push_back({0, 0, 2});
    Matrix3 orientation = Matrix3::Identity();
    IntegrateItem(0.1f, body, orientation);
    EXPECT_EQ(2.0f, body.angularVelocity.z);
    // R += h W R with W = [[0, wz, -wy], [-wz, 0, wx], [wy, -wx, 0]].
    const Matrix3 expected = {{1, 0.2f, 0, -0.2f, 1, 0, 0, 0, 1}};
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(expected.m[i], orientation.m[i], 1e-6f);
    }
}

TEST(IntegratorTest, PredictionsLeaveTheListsAndTheBody) {
    RigidBody body;
    body.impulses.push_back({1, 0, 0});
    body.timedForces.push_back({{1, 0, 0}, 0.05f});
    Vec3 position, velocity;
    PredictItem(0.1f, body, position, velocity);
    // The impulse counts whole, 1, and the timed force for the 0.05 s it has left of the 0.1 s
    // step, 0.5. Both entries must stay as they were for the real step to use.
    EXPECT_NEAR(1.5f, velocity.x, 1e-6f);
    EXPECT_EQ(1u, body.impulses.size());
    EXPECT_EQ(0.05f, body.timedForces.front().secondsLeft);
    EXPECT_EQ(0.0f, body.velocity.x);

    SoldierMotion soldier;
    soldier.forces.push_back({0, 10, 0});
    soldier.onTerrain = 1;
    PredictSoldier(0.1f, soldier);
    EXPECT_NEAR(1.0f, soldier.predictedVelocity.y, 1e-6f);  // F h / m
    EXPECT_EQ(0.0f, soldier.velocity.y);
    EXPECT_EQ(1u, soldier.forces.size());
}

// The share is 2 minus the angle over a quarter turn: 90 degrees is level and gives 1, 120 is
// uphill and gives 2/3, 60 is downhill and gives 4/3. A speed of 2 over 0.5 s covers 1, so the
// position's x is the share itself.
TEST(IntegratorTest, SoldiersWalkSlowerUphill) {
    struct Case {
        float angleToNormal;
        float share;
    };
    const Case cases[] = {{Pi / 2, 1.0f}, {2 * Pi / 3, 2.0f / 3.0f}, {Pi / 3, 4.0f / 3.0f}};
    for (const Case& c : cases) {
        SoldierMotion soldier;
        soldier.onTerrain = 1;
        soldier.moveDirection = {1, 0, 0};
        soldier.groundNormal = {std::cos(c.angleToNormal), 0, std::sin(c.angleToNormal)};
        soldier.moveSpeed = 2.0f;
        IntegrateSoldier(0.5f, soldier, 10.0f);
        EXPECT_NEAR(c.share, soldier.position.x, 1e-5f) << c.angleToNormal;
        EXPECT_EQ(0.0f, soldier.velocity.z);
    }
    // Off the ground gravity acts, -9.8 * 0.5 = -4.9, and the force counts by time, 4 * 0.5 / 2 =
    // 1, unlike an item's impulse.
    SoldierMotion falling;
    falling.forces.push_back({0, 4, 0});
    falling.mass = 2.0f;
    falling.moveRate = 1.0f;
    IntegrateSoldier(0.5f, falling, 10.0f);
    EXPECT_NEAR(1.0f, falling.velocity.y, 1e-6f);  // F h / m
    EXPECT_NEAR(-4.9f, falling.velocity.z, 1e-6f);
    EXPECT_EQ(0.5f, falling.moveSpeed);
}

TEST(IntegratorTest, VehicleTimedEntriesActOverTheirRemainingTime) {
    VehicleBody body;
    body.mass = 1.0f;
    body.timedForces.push_back({{1000, 0, 0}, 0.01f});
    body.inverseInertia = Matrix3::Identity();
    body.timedTorques.push_back({{0, 0, 1000}, 0.01f});
    // Three full steps add 1000 * 0.003 = 3 each and the last only 1000 * 0.001 = 1, so the total
    // is force times duration, however the steps fall.
    const float expected[] = {3, 6, 9, 10};
    for (float velocity : expected) {
        IntegrateVehicle(body, 0.003f);
        EXPECT_NEAR(velocity, body.velocity.x, 1e-3f);
    }
    // The torque alone would give 1000 * 0.01 = 10; the vehicle ends with a fifth of that.
    EXPECT_NEAR(0.2f * 10.0f, body.angularVelocity.z, 1e-3f);
    EXPECT_TRUE(body.timedForces.empty() && body.timedTorques.empty());
    EXPECT_LT(body.heading, 0.0f);  // turned by the positive z spin
}

// The debug variant turns the caller's orientation and leaves the timed torques alone.
TEST(IntegratorTest, VehicleDebugVariantTurnsTheGivenOrientationAndShowsItsState) {
    VehicleBody body;
    body.mass = 2.0f;
    body.inverseInertia = Matrix3::Identity();
    body.angularVelocity = {0.0f, 0.0f, 1.0f};
    body.torques.push_back({0.0f, 0.0f, 1000.0f});
    body.timedForces.push_back({{1000.0f, 0.0f, 0.0f}, 0.01f});
    body.timedTorques.push_back({{0.0f, 0.0f, 1000.0f}, 0.01f});
    Matrix3 orientation = Matrix3::FromRotationZ(0.5f);
    Matrix3 expected = orientation;
    // A power of two, so 1000 h = 7.8125 is exact in a float and the checks below can ask for
    // equality.
    const float h = 1.0f / 128.0f;
    IntegrateVehicleWithDebugLine(h, body, orientation);
    // Plain torque: 1000 h through the identity inertia; the timed torque adds nothing.
    EXPECT_EQ(1.0f + 1000.0f * h, body.angularVelocity.z);
    EXPECT_EQ(1000.0f * h / 2.0f, body.velocity.x);  // the timed force over the whole step, / mass
    // Turned by the spin after the step, so the torque must act before the orientation does.
    TurnOrientation(expected, body.angularVelocity, h);
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(expected.m[i], orientation.m[i], 1e-6f) << i;
        EXPECT_EQ(orientation.m[i], body.orientation.m[i]) << i;
    }
    ASSERT_EQ(1u, body.timedTorques.size());
    EXPECT_EQ(0.01f, body.timedTorques.front().secondsLeft);
    ASSERT_EQ(1u, body.timedForces.size());
    // The third number is the new z spin, 1 + 7.8125.
    EXPECT_EQ("0.000000 0.000000 8.812500 1 1", VehicleDebugLine(body));
    EXPECT_EQ(std::atan2(orientation.m[3], orientation.m[0]), body.heading);
}

TEST(IntegratorTest, ContactImpulseWithoutRotationReversesTheNormalSpeed) {
    VehicleBody body;
    body.mass = 4.0f;
    body.velocity = {0, 0, -2};
    // No approach test: a body already leaving the contact is pushed as well.
    for (float vz : {-2.0f, 2.0f}) {
        body.velocity.z = vz;
        body.timedForces.clear();
        body.timedTorques.clear();
        // The contact lies straight below the centre along the normal, so the push has no lever.
        // For a speed of -2 the force is 1.4 * 4 * 2 / 0.01 = 1120, which over its 0.01 s turns -2
        // into 0.8.
        ApplyCollisionImpulse({0, 0, -1}, {0, 0, 1}, 0.4f, {0, 0, 0}, 0.01f, body);
        ASSERT_EQ(1u, body.timedForces.size());
        EXPECT_NEAR(-1.4f * 4.0f * vz / 0.01f, body.timedForces.front().value.z, 1e-2f);
        EXPECT_EQ(0.01f, body.timedForces.front().secondsLeft);
    }
    std::list<Vec3> forces, torques;
    // The order of the product sets the sign: lever x F would give +2. It goes with the
    // orientation update, where a positive z spin lowers the heading.
    AddForceAtPoint({0, 1, 0}, 2.0f, {1, 0, 0}, {0, 0, 0}, forces, torques);
    EXPECT_TRUE(Vec3::NearlyEqual({0, 2, 0}, forces.front(), 0.0f));
    EXPECT_TRUE(Vec3::NearlyEqual({0, 0, -2}, torques.front(), 0.0f));  // F x lever
}

// Only the part along the normal flips, so -2 becomes 2 and x stays. A zero vector comes back as
// zero.
TEST(IntegratorTest, ReflectMirrorsAboutTheNormal) {
    EXPECT_TRUE(Vec3::NearlyEqual({1, 0, 2}, Reflect({1, 0, -2}, {0, 0, 1}), 0.0f));
    EXPECT_TRUE(Vec3::NearlyEqual({0, 0, 0}, Reflect({0, 0, 0}, {0, 0, 1}), 0.0f));
}
