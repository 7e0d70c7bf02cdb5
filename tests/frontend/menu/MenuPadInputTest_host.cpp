#include "entry/Frame.h"
#include "frontend/menu/CMenu.h"
#include "tests/app/ScriptedDevicesFixture_host.h"
#include "tests/frontend/menu/MenuFixture.h"

namespace {

constexpr int ClickButton = 0;  // the gamepad set's jump
constexpr int SliderY = 110;

// A menu read as the game reads it, from the devices (nothing scripted at the menu's own input), in
// a gamepad program whose controller is the only thing the player touches; the cursor is placed
// where the right stick would have moved it.
class MenuPadInput : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        ScriptMenuInput(nullptr);
        StartScriptedDevices();
        InputMap::Get().UseControlScheme(ControlScheme::Gamepad);
    }
    void TearDown() override {
        ScriptedInput::Joystick().state = {};
        InputMap::Get().Poll(0.01f);
        InputMap::Get().UseControlScheme(ControlScheme::KeyboardMouse);
        ReleaseScriptedDevices();
        MenuFixture::TearDown();
    }
    // One frame in the game's order with the cursor at x and the click button down or up.
    static int Frame(CMenu& menu, int x, bool buttonDown) {
        ScriptedInput::Joystick().state.buttons[ClickButton] = buttonDown ? 1 : 0;
        Keyboard::Poll();
        Mouse::Poll();
        Mouse::SetPosition(x, SliderY, false, false);
        InputMap::Get().Poll(0.01f);
        return menu.Update(0.01f);
    }
    // One frame of the given length in the game's order, with the cursor where the stick takes it.
    static int StickFrame(CMenu& menu, float frame) {
        GameFrameSteps().PollInput(frame);
        return menu.Update(frame);
    }
};

// The controller's click button held counts as the mouse button held: it picks up a slider's handle
// and drags it, and letting it go drops the handle.
TEST_F(MenuPadInput, TheClickButtonHeldDragsASlider) {
    CMenu menu;
    menu.AddSlider(0, 4, 4, 100, 100, 400, 20, false);  // steps of 100 pixels, the handle at 100
    Frame(menu, 100, false);
    Frame(menu, 100, true);
    EXPECT_EQ(4, Frame(menu, 300, true)) << "the handle follows the cursor while the button is held";
    EXPECT_EQ(2, menu.Find(4)->GetValue());
    Frame(menu, 400, false);
    EXPECT_EQ(3, menu.Find(4)->GetValue()) << "the frame the button goes up still moves the handle";
    EXPECT_EQ(0, Frame(menu, 500, false));
    EXPECT_EQ(3, menu.Find(4)->GetValue()) << "dropped";
}

// A busy computer can draw a menu at a frame or two a second. A player who pushes the stick at its
// least past the dead zone toward a button 36 pixels high, from above or below it, and lets go once
// the button lights under the cursor, finds the cursor stopped there, and the click button takes it.
TEST_F(MenuPadInput, TheLeastPushStopsTheCursorOnAButtonInSlowFrames) {
    constexpr int ButtonId = 3;
    constexpr int Top = 400;
    constexpr int Height = 36;
    const struct {
        float frame;
        int fromY;
    } cases[] = {{0.5f, 320}, {1.0f, 570}, {1.5f, 300}, {2.0f, 470}};
    InputMap::Get().HoldStickCursor();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frames of " << c.frame << " s from y " << c.fromY);
        CMenu menu;
        menu.AddButton(false, 0, ButtonId, "Back", 400, Top, 200, Height, false);
        const CMenuWidget& button = *menu.Find(ButtonId);
        Mouse::SetPosition(500, c.fromY, true, true);
        StickFrame(menu, c.frame);
        int frames = 0;
        for (; frames < 40 && !button.IsHovered(); ++frames) {
            int x, y, wheel;
            Mouse::GetPosition(x, y, wheel);
            ScriptedInput::Joystick().state.lRy = y < Top + Height / 2 ? InputMap::DeadZone : -InputMap::DeadZone;
            StickFrame(menu, c.frame);
        }
        ScriptedInput::Joystick().state.lRy = 0;
        StickFrame(menu, c.frame);
        int x, y, wheel;
        Mouse::GetPosition(x, y, wheel);
        EXPECT_TRUE(button.IsHovered()) << "the cursor stands at y " << y << " after " << frames << " frames";
        ScriptedInput::Joystick().state.buttons[ClickButton] = 1;
        StickFrame(menu, c.frame);
        ScriptedInput::Joystick().state.buttons[ClickButton] = 0;
        EXPECT_EQ(ButtonId, StickFrame(menu, c.frame)) << "the click button takes the button under the cursor";
    }
    InputMap::Get().ReleaseStickCursor();
}

}  // namespace
