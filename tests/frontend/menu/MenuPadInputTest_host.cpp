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

}  // namespace
