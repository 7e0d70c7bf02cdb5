/*
 * Checks how the mouse turns scripted device state into position, motion, button edges and wheel
 * steps, poll by poll. A test starts the mouse, writes a device state and polls it through
 * PollWith, then asks Mouse what that poll produced; pressed and released describe the change
 * since the poll before, so the order of the polls is part of each test. AppActive and the
 * scripted device are shared by the tests, which is why the device is reset before each start and
 * AppActive is cleared in TearDown.
 */
#include "app/AppGlobals.h"
#include "app/Mouse.h"
#include "app/MouseState.h"
#include "app/ScriptedInput.h"

#include <gtest/gtest.h>

namespace {

class MouseTest : public testing::Test {
protected:
    // Not done in SetUp, because tests choose the mode themselves, and two of them script a device
    // failure between the reset and Mouse::Start.
    void Start(bool exclusive) {
        ScriptedInput::Reset();
        AppActive = true;
        ASSERT_TRUE(Mouse::Start(nullptr, exclusive));
    }
    void TearDown() override {
        Mouse::Release();
        AppActive = false;
    }
    // Overwrites the motion, the wheel and the first two buttons, so nothing from an earlier call
    // lingers in them. A button byte of 0x80 means held.
    void PollWith(int dx, int dy, bool left, bool right = false, int wheel = 0) {
        MouseDeviceState& s = ScriptedInput::Mouse().state;
        s.x = dx;
        s.y = dy;
        s.z = wheel;
        s.buttons[0] = left ? 0x80 : 0;
        s.buttons[1] = right ? 0x80 : 0;
        Mouse::Poll();
    }
    static std::pair<int, int> Position() {
        int x, y, wheel;
        Mouse::GetPosition(x, y, wheel);
        return {x, y};
    }
};

TEST_F(MouseTest, ExclusivePositionFollowsTheMotionClampedToTheScreen) {
    Start(true);
    PollWith(-5, 10, false);
    EXPECT_EQ(Position(), std::make_pair(0, 10));
    // The sums are 1030 and 810, clamped to 1024 and 768. The next step starts from the clamped
    // values, 1024 - 24 and 768 - 68, so the overshoot is not remembered. GetMotion still gives
    // the raw motion.
    PollWith(1030, 800, false);
    EXPECT_EQ(Position(), std::make_pair(1024, 768)) << "the width and height themselves are allowed";
    PollWith(-24, -68, false);
    EXPECT_EQ(Position(), std::make_pair(1000, 700));
    int dx, dy;
    Mouse::GetMotion(dx, dy);
    EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(-24, -68));
}

TEST_F(MouseTest, NonExclusivePositionIsTheWindowsAndProgramSetWhileInactive) {
    Start(false);
    Mouse::SetWindowPosition(300, 200);
    // The device motion of 7, 7 must not move a position that comes from the window.
    PollWith(7, 7, false);
    EXPECT_EQ(Position(), std::make_pair(300, 200));
    Mouse::SetPosition(50, 60, false, false);
    EXPECT_EQ(ScriptedInput::Mouse().cursorX, 50) << "the system cursor follows while active";
    AppActive = false;
    EXPECT_EQ(Position(), std::make_pair(50, 60));
    EXPECT_TRUE(Mouse::IsInRect(49, 51, 59, 61));
    // The position is 50, 60, so a first bound of 49 contains it and one of 50 only touches it.
    EXPECT_FALSE(Mouse::IsInRect(50, 51, 59, 61)) << "the edges are outside";
}

TEST_F(MouseTest, ButtonEdgesAndWheel) {
    Start(true);
    PollWith(0, 0, true, false, 120);
    EXPECT_TRUE(Mouse::LeftPressed());
    EXPECT_TRUE(Mouse::WheelUp());
    EXPECT_EQ(Mouse::WheelDelta(), 120);
    // A button still held is down but no longer pressed, and the wheel delta belongs to one poll,
    // so it falls back from 120 to 0.
    PollWith(0, 0, true, true);
    EXPECT_FALSE(Mouse::LeftPressed());
    EXPECT_TRUE(Mouse::LeftDown());
    EXPECT_TRUE(Mouse::RightPressed());
    EXPECT_EQ(Mouse::WheelDelta(), 0);
    PollWith(0, 0, false, false, -240);
    EXPECT_TRUE(Mouse::LeftReleased());
    EXPECT_TRUE(Mouse::RightReleased());
    EXPECT_TRUE(Mouse::WheelDown());
}

// Presses the button and lets it go between two polls, as a quick click does over a slow frame.
void ClickBetweenPolls(int button) { ScriptedInput::Mouse().presses[button] = 0x80; }

TEST_F(MouseTest, AClickBetweenTwoPollsIsPressedOnceAndReleasedOnce) {
    Start(true);
    PollWith(0, 0, false);
    // The button state reads up at both polls; only the recorded press shows that a click took
    // place. The first poll reports it as pressed, the next as released, and the one after that
    // reports nothing.
    ClickBetweenPolls(0);
    ClickBetweenPolls(1);
    PollWith(0, 0, false);
    EXPECT_TRUE(Mouse::LeftPressed());
    EXPECT_TRUE(Mouse::RightPressed());
    EXPECT_FALSE(Mouse::MiddlePressed());
    PollWith(0, 0, false);
    EXPECT_TRUE(Mouse::LeftReleased());
    EXPECT_TRUE(Mouse::RightReleased());
    PollWith(0, 0, false);
    EXPECT_FALSE(Mouse::LeftPressed() || Mouse::LeftReleased());
    // Held, let go and pressed again between two polls: a second press.
    PollWith(0, 0, true);
    ClickBetweenPolls(0);
    PollWith(0, 0, true);
    EXPECT_TRUE(Mouse::LeftPressed());
    PollWith(0, 0, true);
    EXPECT_FALSE(Mouse::LeftPressed());
    // A swallowed click let go and pressed again between two polls: the new press counts and holds.
    Mouse::SwallowLeftClick();
    ClickBetweenPolls(0);
    PollWith(0, 0, true);
    EXPECT_TRUE(Mouse::LeftPressed());
    PollWith(0, 0, true);
    EXPECT_TRUE(Mouse::LeftDown());
}

TEST_F(MouseTest, ButtonsHeldWhenTheFocusIsLostAreReleasedOnce) {
    Start(true);
    PollWith(0, 0, true, true);
    AppActive = false;
    // The scripted state still says held, but an inactive application sees both buttons go up. The
    // motion of 5, 5 is dropped as well.
    PollWith(5, 5, true, true);
    EXPECT_FALSE(Mouse::LeftDown());
    EXPECT_TRUE(Mouse::LeftReleased());
    EXPECT_TRUE(Mouse::RightReleased());
    int dx, dy;
    Mouse::GetMotion(dx, dy);
    EXPECT_EQ(dx + dy, 0);
    EXPECT_EQ(Position(), std::make_pair(0, 0)) << "nothing is read while inactive";
    PollWith(0, 0, true, true);
    EXPECT_FALSE(Mouse::LeftReleased());
    AppActive = true;
    // A button still held when the focus comes back counts as a new press.
    PollWith(0, 0, true, false);
    EXPECT_TRUE(Mouse::LeftPressed());
}

TEST_F(MouseTest, ASwallowedClickStaysUpUntilTheButtonIsReleasedAndPressedAgain) {
    Start(true);
    PollWith(0, 0, true);
    Mouse::SwallowLeftClick();
    PollWith(0, 0, true);
    PollWith(0, 0, true);
    EXPECT_FALSE(Mouse::LeftDown());
    EXPECT_FALSE(Mouse::LeftPressed());
    PollWith(0, 0, false);
    // The swallowed button already counted as up, so letting it go gives no release edge; only the
    // next press is reported.
    EXPECT_FALSE(Mouse::LeftReleased());
    PollWith(0, 0, true);
    EXPECT_TRUE(Mouse::LeftPressed());
}

TEST_F(MouseTest, SuppressedMotionReadsZeroWhilePositionAndButtonsFollow) {
    Start(true);
    Mouse::SetMotionSuppressed(true);
    PollWith(30, 40, true);
    int dx, dy;
    Mouse::GetMotion(dx, dy);
    // Suppression hides the motion from GetMotion alone: the same 30, 40 still moves the position.
    EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(0, 0));
    EXPECT_EQ(Position(), std::make_pair(30, 40));
    EXPECT_TRUE(Mouse::LeftDown());
}

TEST_F(MouseTest, ProgramSetPositionsNeedInputEnabledOrForce) {
    Start(true);
    Mouse::SetInputEnabled(false);
    Mouse::SetPosition(10, 10, true, false);
    EXPECT_EQ(Position(), std::make_pair(0, 0));
    // The last argument is the force that overrides disabled input; with it false the call above
    // left the position at 0, 0.
    Mouse::SetPosition(512, 384, true, true);
    EXPECT_EQ(Position(), std::make_pair(512, 384));
}

TEST_F(MouseTest, StartDoesNotWaitForTheForegroundAndThePollAcquiresLater) {
    ScriptedInput::Reset();
    AppActive = true;
    ScriptedInput::Mouse().acquireFails = true;
    ASSERT_TRUE(Mouse::Start(nullptr, true));
    // Start succeeds after a single failed attempt to acquire the device; the next poll tries
    // again.
    EXPECT_EQ(ScriptedInput::Mouse().acquireCalls, 1);
    ScriptedInput::Mouse().acquireFails = false;
    PollWith(0, 0, true);
    EXPECT_TRUE(Mouse::LeftDown());
}

TEST_F(MouseTest, AMouseThatCannotBeMadeStaysDisabled) {
    ScriptedInput::Reset();
    AppActive = true;
    ScriptedInput::Mouse().createFails = true;
    EXPECT_FALSE(Mouse::Start(nullptr, true));
    PollWith(10, 10, true);
    EXPECT_FALSE(Mouse::LeftDown());
    EXPECT_EQ(Position(), std::make_pair(0, 0));
    EXPECT_FALSE(Mouse::State().enabled);
    // The animated flag follows the second argument even though no image is loaded: -1 sets it and
    // 0 clears it.
    Mouse::SetCursorImage("data\\ui\\target.png", -1.0f);
    EXPECT_FALSE(Mouse::State().cursor) << "no image without a started mouse";
    EXPECT_TRUE(Mouse::IsCursorAnimated());
    Mouse::SetCursorImage("data\\ui\\target.png", 0.0f);
    EXPECT_FALSE(Mouse::IsCursorAnimated());
}

TEST_F(MouseTest, AReleaseRequestUnacquiresUntilTheNextPoll) {
    Start(true);
    Mouse::ReleaseIfRequested();
    // Without a request, ReleaseIfRequested leaves the device acquired.
    EXPECT_TRUE(ScriptedInput::Mouse().acquired);
    Mouse::RequestRelease();
    Mouse::ReleaseIfRequested();
    EXPECT_FALSE(ScriptedInput::Mouse().acquired);
    PollWith(0, 0, false);
    EXPECT_TRUE(ScriptedInput::Mouse().acquired);
}

}  // namespace
