/*
 * Drives the debug and editor cameras with scripted keyboard and mouse input and checks where they
 * move and look. Each test writes the device state, polls it through Hold or MoveMouse, and then
 * steps the camera by a fixed time, so the results do not depend on a real clock. The polled input
 * is shared by all cameras in a test, so cases that loop must set or clear it themselves.
 */
#include "app/AppGlobals.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScriptedInput.h"
#include "core/ConsoleSwitches.h"
#include "scene/DebugCamera.h"
#include "scene/EditorCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

constexpr int kLeftControl = 29;
constexpr int kUp = 200;
constexpr int kLeft = 203;
constexpr int kHome = 199;

// Keyboard and mouse read from the scripted devices; keys are set, then polled.
class CameraInputTest : public testing::Test {
protected:
    void SetUp() override {
        // The scripted state is reset before the devices start, so that no key or motion from an
        // earlier test is polled.
        ScriptedInput::Reset();
        AppActive = true;
        ASSERT_TRUE(Keyboard::Start(nullptr, nullptr, false));
        ASSERT_TRUE(Mouse::Start(nullptr, true));
        ConsoleSwitches::SetLive(true);
    }
    void TearDown() override {
        ConsoleSwitches::SetLive(false);
        Mouse::Release();
        Keyboard::Release();
        AppActive = false;
    }
    static void Hold(std::initializer_list<int> keys) {
        // Every key is let go first, so the list is the whole set of keys held and an empty list
        // releases everything. The bit 0x80 marks a key as down.
        for (unsigned char& key : ScriptedInput::Keyboard().keys) key = 0;
        for (int key : keys) ScriptedInput::Keyboard().keys[key] = 0x80;
        Keyboard::Poll();
    }
    static void MoveMouse(int dx, int dy, bool left, int wheel) {
        // The position fields carry motion since the last poll, not a place on the screen, so each
        // call describes one movement.
        MouseDeviceState& state = ScriptedInput::Mouse().state;
        state.x = dx;
        state.y = dy;
        state.z = wheel;
        state.buttons[0] = left ? 0x80 : 0;
        Mouse::Poll();
    }
};

TEST_F(CameraInputTest, DebugCameraMovesFourTimesFasterWithFastButTurnsAtItsOwnRate) {
    struct Case {
        bool fast;
        std::initializer_list<int> keys;
        float distance, yaw;
    };
    // Each case flies for 100 steps of 0.01, one second in all, so the figures are also rates per
    // second. Fast turns 13 into 4 * 13 = 52, while the yaw case runs with Fast on and still turns
    // by only 2.5.
    const Case cases[] = {{false, {kLeftControl, kUp}, 13.0f, 0.0f},
                          {true, {kLeftControl, kUp}, 52.0f, 0.0f},
                          {true, {kHome}, 80.0f, 0.0f},
                          {true, {kLeft}, 0.0f, -2.5f}};
    for (const Case& c : cases) {
        DebugCamera camera;
        Hold({});
        camera.Fly(0.0f);
        // Set in the slow case too, because the switch lives outside the camera and would carry
        // over from case to case.
        ConsoleSwitches::Set(DebugPaneState::Fast, c.fast);
        Hold(c.keys);
        const Vec3 start = camera.eye;
        for (int i = 0; i < 100; ++i) camera.Fly(0.01f);
        EXPECT_NEAR(Vec3::Distance(start, camera.eye), c.distance, 1e-3f);
        EXPECT_NEAR(camera.yaw, c.yaw, 1e-4f);
        EXPECT_NEAR(Vec3::Distance(camera.GetPosition(), camera.GetTarget()), 1.0f, 1e-5f);
    }
}

TEST_F(CameraInputTest, DebugCameraPitchStopsAtItsLimit) {
    DebugCamera camera;
    // Up without Ctrl turns the view instead of moving the eye. Ten seconds of it is meant to run
    // well into the limit, and looking up is negative pitch.
    Hold({kUp});
    for (int i = 0; i < 100; ++i) camera.Fly(0.1f);
    EXPECT_FLOAT_EQ(camera.pitch, -DebugCamera::PitchLimit);
    Vec3 direction;
    camera.GetDirection(direction);
    EXPECT_GT(direction.z, 0.9f) << "the Up arrow looks up";
}

TEST_F(CameraInputTest, EditorWheelMovesWithTheSquareOfTheDelta) {
    struct Case {
        int wheel;
        bool shift;
        float moved;
    };
    // Doubling the delta from 120 to 240 gives 4 * 0.432 = 1.728, and the sign is kept, so the
    // camera rises to 91.728. Shift multiplies the move by ten.
    const Case cases[] = {{120, false, 0.432f}, {120, true, 4.32f}, {-240, false, -1.728f}};
    for (const Case& c : cases) {
        EditorCamera camera;
        Hold(c.shift ? std::initializer_list<int>{EditorCamera::LeftShiftKey} : std::initializer_list<int>{});
        MoveMouse(0, 0, false, c.wheel);
        camera.UpdateFromInput(0.01f, nullptr);
        EXPECT_NEAR(camera.GetPosition().z, 90.0f - c.moved, 1e-3f);
        // The distance stays at 100 because the target moves along with the camera.
        EXPECT_NEAR(Vec3::Distance(camera.GetPosition(), camera.GetTarget()), 100.0f, 1e-3f);
    }
}

TEST_F(CameraInputTest, EditorPanStartsWithTheNextMotionAfterCtrlAndButton) {
    struct Case {
        Vec3 position;
        float moved;
    };
    // Looking straight down along the up vector the screen has no side to pan along.
    const Case cases[] = {{{0, -50, 90}, 0.3f}, {{0, 0, 90}, 0.0f}};
    for (const Case& c : cases) {
        EditorCamera camera;
        camera.SetPositionNow(c.position);
        Hold({EditorCamera::LeftControlKey});
        MoveMouse(10, 0, true, 0);
        camera.UpdateFromInput(0.01f, nullptr);
        // The update that first sees Ctrl and the button only starts the drag: its motion of 10 is
        // dropped, and the same motion pans on the next update.
        EXPECT_EQ(Vec3::Distance(camera.GetPosition(), c.position), 0.0f);
        MoveMouse(10, 0, true, 0);
        camera.UpdateFromInput(0.01f, nullptr);
        EXPECT_NEAR(Vec3::Distance(camera.GetPosition(), c.position), c.moved, 1e-4f);
        EXPECT_NEAR(camera.GetPosition().z, c.position.z, 1e-5f);
        // Both cases run under one SetUp, so the button is let go before the next camera starts.
        MoveMouse(0, 0, false, 0);
    }
}

TEST_F(CameraInputTest, EditorOrbitRefusesToTurnOverTheTop) {
    EditorCamera camera;
    camera.SetPositionNow({0, -10, 60});
    camera.SetTargetNow({0, 0, 10});
    Hold({EditorCamera::LeftAltKey});
    // Pressing without motion starts the drag, so that the next movement is the first to turn the
    // view.
    MoveMouse(0, 0, true, 0);
    camera.UpdateFromInput(0.01f, nullptr);
    // A large vertical drag would turn the view past straight down: refused; the horizontal turn
    // still happens.
    MoveMouse(100, 2000, true, 0);
    camera.UpdateFromInput(0.01f, nullptr);
    const Vec3 view = (camera.GetTarget() - camera.GetPosition()).Normalized();
    // The starting view is (0, 10, -50) with length sqrt(2600), and a turn about the vertical axis
    // keeps its z. An unchanged z therefore shows the vertical part was refused, and an x away
    // from 0 shows the horizontal part was applied.
    EXPECT_NEAR(view.z, -50.0f / std::sqrt(2600.0f), 1e-4f);
    EXPECT_GT(std::abs(view.x), 0.01f);
}

}  // namespace
