/*
 * Checks how the input map turns raw keyboard, mouse and controller state into actions, look
 * motion and cursor movement. Tests write into the scripted devices, poll the map so that it reads
 * them, and then query it. Press and release edges come from the difference between two polls, so
 * the order of writing, polling and checking matters. A device keeps what was written until the
 * test changes it, so a loop over cases has to clear or overwrite the state of the case before.
 */
#include "app/AppGlobals.h"
#include "app/InputMap.h"
#include "app/Joystick.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScriptedInput.h"
#include "tests/app/ScriptedDevicesFixture_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class InputMapTest : public ScriptedDevicesTest {
protected:
    // Packs the three queries into one string so that a single comparison covers them: "HP-" at
    // the poll where an action starts, "H--" while it lasts, "--R" at the poll where it ends.
    static std::string Edges(const InputMap& map, int action) {
        return std::string(map.Held(action) ? "H" : "-") + (map.Pressed(action) ? "P" : "-") +
               (map.Released(action) ? "R" : "-");
    }
    // Pad(), Keys() and Buttons() reach into the scripted devices themselves, so a write through
    // them is what the next poll reads.
    static JoyState& Pad() { return ScriptedInput::Joystick().state; }
    static unsigned char* Keys() { return ScriptedInput::Keyboard().keys; }
    static unsigned char* Buttons() { return ScriptedInput::Mouse().state.buttons; }
};

struct DefaultCase {
    GameAction action;
    const char* what;
    // A lambda without captures converts to this plain pointer. The device is written only when
    // the case is run, not when the table is built.
    void (*press)();
};

TEST_F(InputMapTest, KeyboardSetBindsTheKeysAndMouseButtons) {
    InputMap map(ControlScheme::KeyboardMouse);
    EXPECT_FALSE(map.IsGamepad());
    const DefaultCase cases[] = {
        {ActionFire, "left button", [] { Buttons()[0] = 0x80; }},
        {ActionGrenade, "right button", [] { Buttons()[1] = 0x80; }},
        {ActionMelee, "F", [] { Keys()[0x21] = 0x80; }},
        {ActionUse, "left Shift", [] { Keys()[0x2A] = 0x80; }},
        {ActionDropWeapon, "Caps Lock", [] { Keys()[0x3A] = 0x80; }},
        {ActionViewToggle, "left Ctrl", [] { Keys()[0x1D] = 0x80; }},
        {ActionNextWeapon, "Tab", [] { Keys()[0x0F] = 0x80; }},
        {ActionPreviousWeapon, "Z", [] { Keys()[0x2C] = 0x80; }},
        {ActionJump, "Space", [] { Keys()[0x39] = 0x80; }},
        {ActionReload, "R", [] { Keys()[0x13] = 0x80; }},
        {ActionAhead, "W", [] { Keys()[0x11] = 0x80; }},
        {ActionLeft, "A", [] { Keys()[0x1E] = 0x80; }},
        {ActionRight, "D", [] { Keys()[0x20] = 0x80; }},
        {ActionBack, "S", [] { Keys()[0x1F] = 0x80; }},
    };
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this clearing, the keys of earlier cases would still be down and the check of
        // the other actions below would fail.
        std::fill_n(Keys(), KeyboardDevice::KeyCount, 0);
        ScriptedInput::Mouse().state = {};
        Poll(map);
        c.press();
        Pad().buttons[11] = 0x80;  // the gamepad set's fire: no effect on this set
        Poll(map);
        EXPECT_EQ(Edges(map, c.action), "HP-");
        // Each of the 14 actions is checked against the other 13, so a key or button that also
        // sets off a second action in the table is caught.
        for (const DefaultCase& other : cases)
            if (other.action != c.action) {
                EXPECT_FALSE(map.Held(other.action)) << other.what;
            }
        EXPECT_TRUE(map.AnyPressed());
    }
}

TEST_F(InputMapTest, GamepadSetBindsTheControllerButtons) {
    InputMap map(ControlScheme::Gamepad);
    EXPECT_TRUE(map.IsGamepad());
    const std::pair<GameAction, int> buttons[] = {
        {ActionFire, 11},      {ActionGrenade, 10},   {ActionMelee, 1},          {ActionUse, 3},  {ActionDropWeapon, 7},
        {ActionViewToggle, 9}, {ActionNextWeapon, 4}, {ActionPreviousWeapon, 5}, {ActionJump, 0}, {ActionReload, 2},
    };
    for (const auto& [action, button] : buttons) {
        SCOPED_TRACE(button);
        Pad() = {};
        Poll(map);
        // The value 1 is enough for a controller button to read as down.
        Pad().buttons[button] = 1;
        Buttons()[0] = 0x80;  // the keyboard set's fire: no effect on this set
        Keys()[0x39] = 0x80;
        Poll(map);
        EXPECT_EQ(Edges(map, action), "HP-");
        Buttons()[0] = 0;
        Keys()[0x39] = 0;
        Pad().buttons[button] = 0;
        Poll(map);
        EXPECT_EQ(Edges(map, action), "--R");
    }
}

TEST_F(InputMapTest, GamepadLeftStickGivesTheMovementActions) {
    InputMap map(ControlScheme::Gamepad);
    // Negative lY is the stick pushed forward. 380 falls just short of the limit of 384, half of
    // 768, and the 400 below is just past it.
    Pad().lY = -380;
    Poll(map);
    EXPECT_EQ(Edges(map, ActionAhead), "---") << "384 of 1024 on a 768-line screen";
    Pad().lY = -400;
    Poll(map);
    EXPECT_EQ(Edges(map, ActionAhead), "HP-");
    // Nothing has changed since the last poll, so the action stays held but its press edge is
    // gone.
    Poll(map);
    EXPECT_EQ(Edges(map, ActionAhead), "H--");
    EXPECT_FALSE(map.AnyPressed()) << "stick actions do not count as any press";
    Pad().lY = 0;
    Poll(map);
    EXPECT_EQ(Edges(map, ActionAhead), "--R");

    const std::pair<JoyState, GameAction> sticks[] = {
        {JoyState{600, 0, 0, 0, 0, 0, {}, {}, {}}, ActionRight},
        {JoyState{-600, 0, 0, 0, 0, 0, {}, {}, {}}, ActionLeft},
        {JoyState{0, 500, 0, 0, 0, 0, {}, {}, {}}, ActionBack},
    };
    for (const auto& [state, action] : sticks) {
        // Each state replaces the one before without a centred poll between them, so only Held is
        // checked here and not the edges.
        Pad() = state;
        Poll(map);
        EXPECT_TRUE(map.Held(action)) << action;
    }
    Pad() = {};
    Poll(map);
    // The loop runs one past HighestAction, so it also checks that a number beyond the last action
    // reads as not held.
    for (int action = ActionAhead; action <= HighestAction + 1; ++action) EXPECT_FALSE(map.Held(action));
}

// In gamepad mode the stick's actions are no press for AnyPressed, even at the poll where the stick
// is pushed and even when a binding names them: walking never reads on a dialogue line or skips the
// intro; a button still does.
TEST_F(InputMapTest, AStickPushedNowIsNoAnyPressInGamepadMode) {
    InputMap map(ControlScheme::Gamepad);
    // The loop relies on the movement actions being numbered in a row. Button 6 is never pressed
    // in this test, so the actions have a binding that does not itself cause a press.
    for (int action = ActionAhead; action <= ActionBack; ++action) map.Bind(action, {BindJoystickButton, 6});
    const std::pair<JoyState, GameAction> sticks[] = {
        {JoyState{0, -400, 0, 0, 0, 0, {}, {}, {}}, ActionAhead},
        {JoyState{-600, 0, 0, 0, 0, 0, {}, {}, {}}, ActionLeft},
        {JoyState{600, 0, 0, 0, 0, 0, {}, {}, {}}, ActionRight},
        {JoyState{0, 500, 0, 0, 0, 0, {}, {}, {}}, ActionBack},
    };
    for (const auto& [state, action] : sticks) {
        SCOPED_TRACE(action);
        Pad() = {};
        Poll(map);
        Pad() = state;
        Poll(map);
        EXPECT_EQ(Edges(map, action), "HP-");
        EXPECT_FALSE(map.AnyPressed());
    }
    // The stick is still pushed back from the last case, so the button has to count while a stick
    // action is held.
    Pad().buttons[0] = 1;
    Poll(map);
    EXPECT_TRUE(map.AnyPressed()) << "the jump button";
}

TEST_F(InputMapTest, BindingsOfEveryKindAndActionsOutOfRange) {
    InputMap map(ControlScheme::KeyboardMouse);
    map.Bind(15, {BindJoystickButton, 6});
    map.Bind(16, {BindMouseButton, 3});
    map.Bind(17, {BindMouseButton, 1});
    // The key is bound and down, so only the action's number can keep 21 from being active.
    map.Bind(21, {BindKey, 0x39});
    Pad().buttons[6] = 1;
    // Mouse codes are not positions in the array: code 1 is read from buttons[2], while buttons[1]
    // is the right button.
    Buttons()[2] = 0x80;
    // This button is down so that action 16 stays inactive because of its code and not because
    // nothing is pressed.
    Buttons()[3] = 0x80;
    Keys()[0x39] = 0x80;
    Poll(map);
    EXPECT_EQ(Edges(map, 15), "HP-") << "a controller button in the keyboard programs";
    EXPECT_EQ(Edges(map, 16), "---") << "mouse code 3 is never active";
    EXPECT_EQ(Edges(map, 17), "HP-") << "mouse code 1 is the middle button";
    EXPECT_EQ(Edges(map, 21), "---") << "actions above 20 are never active";
    EXPECT_EQ(Edges(map, 0), "---");
}

TEST_F(InputMapTest, RightStickDeadZoneScalingAndLookDelta) {
    InputMap map(ControlScheme::Gamepad);
    // Readings nearer the centre than 150 give 0; the others become raw * 40 / 1024 with the
    // fraction dropped, so 150 gives 5 (5.86) and 512 gives 20. Without the dead zone 140 would
    // also give 5.
    const std::pair<int32_t, int> scaling[] = {{140, 0}, {-149, 0}, {150, 5}, {512, 20}, {1024, 40}, {-1024, -40}};
    for (const auto& [raw, scaled] : scaling) {
        Pad().lRx = raw;
        Pad().lRy = raw;
        Poll(map, 0.02f);
        EXPECT_EQ(map.Current().lRx, scaled) << raw;
        EXPECT_EQ(map.Current().lRy, scaled) << raw;
    }
    int dx, dy;
    // The map still holds the last reading of the table, -40 on both axes. The scaled form makes
    // -20 of it for the 0.02 s frame, and the unscaled form below returns the 40 itself.
    map.GetLookDelta(dx, dy, true);
    EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(-20, -20)) << "40 over 0.02 s at speed 40";
    // The flag acts when the delta is read, with no new poll: vertical -40 becomes 40 and
    // horizontal stays as it is.
    map.invertY = true;
    map.GetLookDelta(dx, dy, false);
    EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(-40, 40));
    map.GetLookDelta(dx, dy, true);
    EXPECT_EQ(dy, -20) << "the scaled form ignores invertY";
}

TEST_F(InputMapTest, KeyboardLookDeltaIsTheMouseMotion) {
    InputMap map(ControlScheme::KeyboardMouse);
    ScriptedInput::Mouse().state.x = 7;
    ScriptedInput::Mouse().state.y = -3;
    Poll(map);
    int dx, dy;
    // Mouse motion comes through whole, without the stick's dead zone or scaling, so even -3
    // survives.
    map.GetLookDelta(dx, dy, false);
    EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(7, -3));
}

TEST_F(InputMapTest, RightStickDirectionsFireAtHalfTheScreen) {
    InputMap map(ControlScheme::Gamepad);
    struct Case {
        int32_t rx, ry;
        bool invert;
        int fires;
    };
    // Across, 500 is not enough; down, 420 is and 370 is not. That fits half of 1024 and half of
    // 768. invertY swaps up and down, and a 0 in the last column means that no direction may fire.
    const Case cases[] = {
        {-1024, 0, false, StickLeft}, {1024, 0, false, StickRight}, {0, 1024, false, StickDown},
        {0, -1024, false, StickUp},   {0, 1024, true, StickUp},     {0, -1024, true, StickDown},
        {500, 0, false, 0},           {0, 370, false, 0},           {0, 420, false, StickDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rx << "," << c.ry << (c.invert ? " inverted" : ""));
        map.invertY = c.invert;
        Pad().lRx = c.rx;
        Pad().lRy = c.ry;
        Poll(map);
        for (int direction = StickLeft; direction <= StickUp; ++direction)
            EXPECT_EQ(map.RightStickBeyond(direction), direction == c.fires) << direction;
    }
}

TEST_F(InputMapTest, TheStickDrivesTheCursorAtAThousandPixelsASecond) {
    InputMap map(ControlScheme::Gamepad);
    Mouse::SetPosition(500, 300, true, true);
    map.cursorByStick = true;
    // Full deflection for 0.01 s at 1000 pixels a second moves x by 10, from 500 to 510; half
    // deflection the other way moves y by 5, from 300 to 295.
    Pad().lRx = 1024;
    Pad().lRy = -512;
    Poll(map, 0.01f);
    int x, y, wheel;
    Mouse::GetPosition(x, y, wheel);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(510, 295));
    // The stick stays pushed, so x remaining at 510 shows that the flag alone stops the cursor.
    map.cursorByStick = false;
    Poll(map, 0.01f);
    Mouse::GetPosition(x, y, wheel);
    EXPECT_EQ(x, 510);
}

// The main loop runs a frame whenever half a millisecond has passed, and a menu drawn that fast
// has frames whose own step is a fraction of a pixel: the cursor still covers the distance its
// speed gives over the frames the stick is held, at full deflection and at the least past the dead
// zone, either way, and so it does at 20 frames a second.
TEST_F(InputMapTest, TheStickDrivesTheCursorAtItsSpeedWhateverTheFrameRate) {
    struct Case {
        int32_t raw;
        float frame;
        int frames;
        int moved;
    };
    // Speed is the scaled reading times 25 pixels a second. 150 scales to 5, so 2000 frames of
    // 0.0005 s make one second and 125 pixels, at 0.0625 of a pixel a frame; rounding each frame
    // by itself would never move the cursor. 400 scales to 15, which is 375 a second and 112.5
    // pixels in 0.3 s.
    const Case cases[] = {
        {1024, 0.0005f, 400, 200}, {-1024, 0.0005f, 400, -200}, {150, 0.0005f, 2000, 125}, {-150, 0.001f, 1000, -125},
        {400, 0.003f, 100, 112},   {1024, 0.02f, 10, 200},      {-1024, 0.05f, 4, -200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.raw << " for " << c.frames << " frames of " << c.frame << " s");
        InputMap map(ControlScheme::Gamepad);
        map.cursorByStick = true;
        Mouse::SetPosition(500, 380, true, true);
        Pad().lRx = c.raw;
        // The vertical axis gets the opposite sign, so every case tests both directions at once.
        Pad().lRy = -c.raw;
        for (int i = 0; i < c.frames; ++i) Poll(map, c.frame);
        int x, y, wheel;
        Mouse::GetPosition(x, y, wheel);
        EXPECT_NEAR(x - 500, c.moved, 1);
        EXPECT_NEAR(y - 380, -c.moved, 1);
    }
}

// The intro, the title and the campaign screen hold the cursor while they live, and each is built
// before the screen it replaces is deleted. A keyboard program never lets the mouse drive the
// cursor twice over.
TEST_F(InputMapTest, TheMenuScreensHoldTheStickCursorOnlyInGamepadMode) {
    enum Step { Hold, Release };
    // A simple flag would fail these steps, because the title must keep the cursor when the intro
    // goes. The holds count 1, 2, 1, 0, stay at 0 on the stray release, then go to 1 and 0. Had
    // the stray release counted as -1, the later screen's hold would only reach 0 and leave the
    // cursor off.
    const struct {
        Step step;
        bool on;
        const char* what;
    } steps[] = {
        {Hold, true, "the intro is built"},
        {Hold, true, "the title is built before the intro goes"},
        {Release, true, "the intro is deleted"},
        {Release, false, "the title is deleted with nothing after it"},
        {Release, false, "a release without a hold"},
        {Hold, true, "a later screen"},
        {Release, false, "the later screen is deleted: the stray release did not count"},
    };
    for (ControlScheme scheme : {ControlScheme::Gamepad, ControlScheme::KeyboardMouse}) {
        InputMap map(scheme);
        for (const auto& s : steps) {
            if (s.step == Hold)
                map.HoldStickCursor();
            else
                map.ReleaseStickCursor();
            EXPECT_EQ(map.cursorByStick, s.on && scheme == ControlScheme::Gamepad) << s.what;
        }
    }
}

TEST_F(InputMapTest, AControllerThatDeniesAccessReadsCentredAndAbsentOneReadsNothing) {
    InputMap map(ControlScheme::Gamepad);
    Pad().buttons[0] = 1;
    Poll(map);
    EXPECT_TRUE(map.Held(ActionJump));
    // The button stays down in the script throughout, so the release seen here comes from the
    // denied poll alone.
    ScriptedInput::Joystick().pollResult = DeviceResult::AccessDenied;
    Poll(map);
    EXPECT_EQ(Edges(map, ActionJump), "--R");
    // A lost device is acquired again once within the same poll, and that poll already reads the
    // button as held.
    ScriptedInput::Joystick().pollResult = DeviceResult::InputLost;
    const int acquired = ScriptedInput::Joystick().acquireCalls;
    Poll(map);
    EXPECT_EQ(ScriptedInput::Joystick().acquireCalls, acquired + 1);
    EXPECT_TRUE(map.Held(ActionJump));

    Joystick::Release();
    Poll(map);
    EXPECT_TRUE(map.Held(ActionJump)) << "without a controller the state is left as it was";
}

TEST_F(InputMapTest, ChoosingAControlSchemeReplacesTheSet) {
    InputMap map(ControlScheme::Gamepad);
    map.UseControlScheme(ControlScheme::KeyboardMouse);
    EXPECT_FALSE(map.IsGamepad());
    Keys()[0x11] = 0x80;
    // Button 11 is fire in the gamepad set, so ActionFire would be held if that binding outlived
    // the switch.
    Pad().buttons[11] = 1;
    Poll(map);
    EXPECT_TRUE(map.Held(ActionAhead));
    EXPECT_FALSE(map.Held(ActionFire));
}

}  // namespace
