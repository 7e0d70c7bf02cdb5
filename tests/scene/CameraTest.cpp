/*
 * Checks how cameras travel to a desired point, which camera is current and how a direction
 * becomes yaw and pitch. Movement tests set the desired point with SetPosition and false, call
 * Update with a chosen time step and read back where the camera got to; passing true puts it there
 * at once. GameCamera takes its speed from the distance left, while the plain Camera is driven by
 * spring velocities. The current camera and the console switches are reached without an object, so
 * what one test leaves there can carry over to the next.
 */
#include "core/ConsoleSwitches.h"
#include "core/MathConstants.h"
#include "scene/CameraPair.h"
#include "scene/DebugCamera.h"
#include "scene/GameCamera.h"
#include "sound/EventCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The tolerance holds for each axis by itself; 0.0f asks for exactly equal values.
void ExpectNear(Vec3 expected, Vec3 actual, float tolerance) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

TEST(GameCameraSpeeds, FollowTheDistanceTables) {
    struct Case {
        float distance, pointSpeed, upSpeed;
    };
    // Speeds between table rows are interpolated: 1.0 lies 0.4 of the way from 0 to 2.5, giving
    // 0.4 * 4 = 1.6. Past 50 the point speed stays at 300, as the row for 500 shows.
    const Case cases[] = {{0.0f, 0.0f, 0.0f},     {2.5f, 4.0f, 1.0f},    {5.0f, 12.0f, 1.0f},   {10.0f, 20.0f, 1.0f},
                          {20.0f, 40.0f, 1.0f},   {40.0f, 100.0f, 1.0f}, {45.0f, 200.0f, 1.0f}, {50.0f, 300.0f, 1.0f},
                          {500.0f, 300.0f, 1.0f}, {0.5f, 0.8f, 0.2f},    {1.0f, 1.6f, 0.5f},    {0.25f, 0.4f, 0.1f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(GameCameraPointSpeed(c.distance), c.pointSpeed, 1e-3f) << c.distance;
        EXPECT_NEAR(GameCameraUpSpeed(c.distance), c.upSpeed, 1e-4f) << c.distance;
    }
}

TEST(GameCamera, RunsAtFullSpeedUntilFiftyAwayThenSlowsWithoutPassing) {
    GameCamera camera;
    camera.SetPosition({100, 0, 0}, false);
    const float dt = 0.01f;
    // The top speed of 300 units per second times 0.01 s gives 3 units a frame, the largest step
    // allowed.
    float previousStep = 3.0f;
    for (int frame = 0; frame < 2000; ++frame) {
        const float before = camera.GetPosition().x;
        camera.Update(dt, false, false);
        const float step = camera.GetPosition().x - before;
        // Just short of 50, so that rounding in the summed steps cannot put a slower frame among
        // the full-speed ones.
        if (before < 49.99f) {
            EXPECT_NEAR(step, 3.0f, 1e-3f) << "full speed while 50 or more away";
        }
        EXPECT_LE(step, previousStep + 1e-4f) << "never speeds up on the way";
        previousStep = step;
    }
    // Close to the goal a step is only 0.016 of the distance left, so the camera creeps up on 100;
    // the 20 simulated seconds are ample to come within 0.01.
    EXPECT_LE(camera.GetPosition().x, 100.0f);
    EXPECT_GT(camera.GetPosition().x, 99.99f);
}

TEST(GameCamera, ArrivesExactlyWhenAStepWouldPassTheDesiredPoint) {
    struct Case {
        float distance, dt;
        bool arrives;
    };
    // 1 unit away the speed is 1.6 units per second.
    const Case cases[] = {{1.0f, 0.7f, true}, {1.0f, 0.6f, false}, {100.0f, 0.34f, true}, {100.0f, 0.33f, false}};
    for (const Case& c : cases) {
        GameCamera camera;
        camera.SetPosition({c.distance, 0, 0}, false);
        camera.Update(c.dt, false, false);
        // Compared without a tolerance: on arrival the position must equal the desired value
        // itself, not land near it.
        EXPECT_EQ(camera.GetPosition().x == c.distance, c.arrives) << c.distance << " " << c.dt;
        EXPECT_LE(camera.GetPosition().x, c.distance);
    }
}

TEST(GameCamera, AtRestOnlyDrifts) {
    GameCamera camera;
    // So small a gap counts as having arrived. Following it at 1.6 * 0.00005 for 0.5 s would add
    // 0.00004, which the 1e-6 tolerance below would catch.
    camera.SetPosition({0.00005f, 0, 0}, false);
    camera.SetDrift({1, 2, 0});
    // With only the last flag set, drift times dt moves the current position and target and leaves
    // the desired point alone; the second Update sets the other flag and moves the desired point
    // instead.
    camera.Update(0.5f, false, true);
    ExpectNear({0.5f, 1.0f, 0.0f}, camera.GetPosition(), 1e-6f);
    ExpectNear({0.5f, 1.0f, 10.0f}, camera.GetTarget(), 1e-6f);
    ExpectNear({0.00005f, 0, 0}, camera.PositionChannel().desired, 1e-7f);
    camera.Update(0.5f, true, false);
    ExpectNear({0.50005f, 1.0f, 0}, camera.PositionChannel().desired, 1e-5f);
}

TEST(GameCamera, GlideEndsOnThePointAndMustBeAskedAgain) {
    GameCamera camera;
    camera.GlideTo({5, 0, 0}, 10.0f);
    // Each update glides 0.3 units, so 16 reach 4.8 and the 17th would reach 5.1; it must stop on
    // 5.
    for (int i = 0; i < 17; ++i) camera.Update(0.03f, false, false);
    ExpectNear({5, 0, 0}, camera.GetPosition(), 1e-5f);
    ExpectNear({5, 0, 0}, camera.PositionChannel().desired, 1e-5f);
    EXPECT_EQ(camera.GlideSpeed(), 0.0f);
    // With the glide speed back at zero, a camera put elsewhere stays there instead of setting off
    // for the old point.
    camera.SetPosition({0, 0, 0}, true);
    camera.Update(0.01f, false, false);
    ExpectNear({0, 0, 0}, camera.GetPosition(), 0.0f);
}

TEST(Camera, UpVectorsAreNormalisedAtOnce) {
    Camera camera;
    camera.SetUp({0, 4, 0}, true);
    ExpectNear({0, 1, 0}, camera.GetUp(), 1e-6f);
}

TEST(Camera, SpringPushesCloseTargetAwayByTheInverseDistance) {
    Camera camera;
    camera.SetTarget({0, 0, 0.1f}, true);
    // A zero time step still gives the push, so it is not scaled by dt. At 0.1 apart the inverse
    // distance is 10, and each end takes 5, in opposite directions.
    camera.Update(0.0f, false, false);
    ExpectNear({0, 0, -5}, camera.PositionChannel().velocity, 1e-4f);
    ExpectNear({0, 0, 5}, camera.TargetChannel().velocity, 1e-4f);
}

TEST(Camera, SpringCoincidingPointsStayFinite) {
    Camera camera;
    // Zero distance has no inverse and no direction, so the push needs a case of its own to keep
    // NaN and infinity out of both points.
    camera.SetTarget({0, 0, 0}, true);
    camera.Update(0.02f, false, false);
    EXPECT_TRUE(std::isfinite(camera.GetPosition().x) && std::isfinite(camera.GetTarget().z));
}

TEST(Camera, SpringReachesAFarDesiredPointWithoutRunningAway) {
    Camera camera;
    camera.SetPosition({0, 20, 0}, false);
    camera.SetTarget({0, 20, 10}, false);
    for (int i = 0; i < 3000; ++i) camera.Update(0.01f, false, false);
    ExpectNear({0, 20, 0}, camera.GetPosition(), 0.05f);
    ExpectNear({0, 20, 10}, camera.GetTarget(), 0.05f);
}

TEST(DirectionToAngles, EndInZeroToTwoPi) {
    struct Case {
        Vec3 direction;
        float yaw, pitch;
    };
    // Angles below zero wrap up by a full turn: -y gives 1.5 Pi, not -0.5 Pi. Straight down has no
    // horizontal part and takes yaw 0, and the length of the direction does not matter.
    const Case cases[] = {{{1, 0, 0}, 0.0f, 0.0f},
                          {{0, -1, 0}, 1.5f * Pi, 0.0f},
                          {{0, 0, -1}, 0.0f, 1.5f * Pi},
                          {{0, 2, 0}, 0.5f * Pi, 0.0f},
                          {{-1, 0, 1}, Pi, 0.25f * Pi}};
    for (const Case& c : cases) {
        // Starts outside the valid range, so an output left unwritten fails the check.
        float yaw = -1.0f;
        float pitch = -1.0f;
        DirectionToAngles(c.direction, yaw, pitch);
        EXPECT_NEAR(yaw, c.yaw, 1e-5f);
        EXPECT_NEAR(pitch, c.pitch, 1e-5f);
    }
}

TEST(CurrentCamera, IsTheLastAppliedUntilItIsDestroyedAndFeedsTheEventSounds) {
    auto first = std::make_unique<Camera>();
    auto second = std::make_unique<Camera>();
    first->SetPosition({7, 8, 9}, true);
    Vec3 heard;
    EXPECT_FALSE(GetCurrentCamera() && GetEventCameraPosition(heard));
    first->Apply(nullptr, false);
    EXPECT_EQ(GetCurrentCamera(), first.get());
    ASSERT_TRUE(GetEventCameraPosition(heard));
    ExpectNear({7, 8, 9}, heard, 0.0f);
    second.reset();
    EXPECT_EQ(GetCurrentCamera(), first.get()) << "destroying another camera leaves the current one";
    // Destroying the current camera must clear the pointer to it, or the event sounds would read a
    // dead object.
    first.reset();
    EXPECT_EQ(GetCurrentCamera(), nullptr);
    EXPECT_FALSE(GetEventCameraPosition(heard));
}

// Turns the debug camera on for each test; the destructor ends live switches even after a failed
// assertion.
class DebugCamTest : public testing::Test {
protected:
    DebugCamTest() {
        ConsoleSwitches::SetLive(true);
        ConsoleSwitches::Set(DebugPaneState::DebugCam, true);
    }
    ~DebugCamTest() override { ConsoleSwitches::SetLive(false); }
};

TEST_F(DebugCamTest, PairLeavesItsCamerasAndAppliesTheDebugCamera) {
    CameraPair pair;
    pair.Get(0).SetPosition({50, 0, 0}, false);
    pair.Update(0.1f, false, false);
    // While the debug camera is on, Update leaves the pair's camera where it was, although its
    // desired point is 50 away.
    ExpectNear({0, 0, 0}, pair.Get(0).GetPosition(), 0.0f);
    pair.ApplyActive(nullptr);
    EXPECT_EQ(GetCurrentCamera(), &GetDebugCamera());
    ConsoleSwitches::Set(DebugPaneState::DebugCam, false);
    pair.Update(0.1f, false, false);
    EXPECT_GT(pair.Get(0).GetPosition().x, 0.0f);
    pair.ApplyActive(nullptr);
    EXPECT_EQ(GetCurrentCamera(), &pair.Get(0));
}

TEST(CameraPair, UsesTheActiveCameraWithTheHighestIndex) {
    CameraPair pair;
    // Camera 0 is active from the start, so now both are, and only camera 1 may move.
    pair.SetActive(1);
    pair.Get(0).SetPosition({10, 0, 0}, false);
    pair.Get(1).SetPosition({10, 0, 0}, false);
    pair.Update(0.1f, false, false);
    EXPECT_EQ(pair.Get(0).GetPosition().x, 0.0f);
    EXPECT_GT(pair.Get(1).GetPosition().x, 0.0f);
    pair.ClearActive(0);
    pair.ClearActive(1);
    pair.Update(0.1f, false, false);
    // With no active camera there is nothing to apply, so neither of the pair becomes current.
    pair.ApplyActive(nullptr);
    EXPECT_NE(GetCurrentCamera(), &pair.Get(0));
    EXPECT_NE(GetCurrentCamera(), &pair.Get(1));
}

}  // namespace
