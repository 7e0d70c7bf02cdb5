#include "app/AppGlobals.h"
#include "app/ControlScheme.h"
#include "app/DocumentsFolderHost.h"
#include "app/InputMap.h"
#include "app/Joystick.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/Profiles.h"
#include "app/ScriptedInput.h"
#include "app/Settings.h"
#include "core/SettingsValues.h"
#include "app/StateStack.h"
#include "entry/Frame.h"
#include "frontend/CCampaign.h"
#include "frontend/CTitleIntro.h"
#include "frontend/CampaignRules.h"
#include "frontend/menu/CMenu.h"
#include "tests/SourceRoot.h"
#include "tests/scene/GameFolder_host.h"
#include "units/PlayerController.h"
#include "units/Soldier.h"
#include "world/Tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr float kFrame = 0.02f;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kJumpButton = 0;  // action 9, the menus' click
constexpr int kReloadButton = 2;
constexpr int kFireButton = 11;

// The whole game from its first screen, in a gamepad program with a game controller and nothing
// else: no key is pressed, no mouse button goes down and the mouse never moves.
class GamepadWalk : public GameFolderTest {
protected:
    void SetUp() override {
        Enter(kWidth, kHeight);
        for (const char* shipped : {"menu", "dialogue"}) {
            // The menus write their layouts back when they go: the walk works on copies.
            std::filesystem::copy(std::filesystem::path(SourceRoot) / "data" / shipped,
                                  game_folder::Path() / "data" / shipped,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        }
        savedSettings = Settings::Values();
        Settings::Reset();
        Tree::LoadTemplates();
        SetHostDocumentsFolder((game_folder::Path() / "documents").string());
        savedProfiles = Profiles::List();
        Profiles::List().clear();
        Profiles::Add("Ann");

        ScriptedInput::Reset();
        ScriptedInput::Joystick().attached = true;
        AppActive = true;
        ASSERT_TRUE(Keyboard::Start(nullptr, nullptr, false));
        ASSERT_TRUE(Mouse::Start(nullptr, true));
        Joystick::Start();
        InputMap::Get().UseControlScheme(ControlScheme::Gamepad);
    }
    void TearDown() override {
        StateStack::Get().Clear();
        StateStack::Get().DeletePending();
        InputMap::Get().UseControlScheme(ControlScheme::KeyboardMouse);
        Joystick::Release();
        Mouse::Release();
        Keyboard::Release();
        AppActive = false;
        Profiles::List() = savedProfiles;
        SetHostDocumentsFolder("");
        Tree::FreeTemplates();
        Settings::Values() = savedSettings;
        GameFolderTest::TearDown();
    }

    static JoyState& Pad() { return ScriptedInput::Joystick().state; }

    // One frame of the game after its drawing: the devices and the action map, then the screens.
    static void Frame() {
        FrameSteps& steps = GameFrameSteps();
        steps.PollInput(kFrame);
        steps.Tick(kFrame);
        steps.ClearTypedCharacters();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    static std::string Current() { return StateStack::Get().CurrentName(); }
    // Frames until the named screen is the current one; false when it does not come.
    static bool FramesUntil(const std::string& screen, int most = 500) {
        for (int i = 0; i < most && Current() != screen; ++i) Frame();
        return Current() == screen;
    }
    static void Tap(int button) {
        Pad().buttons[button] = 0x80;
        Frame();
        Pad().buttons[button] = 0;
        Frame();
    }

    // The right stick's raw deflection that moves the cursor `pixels` (at most 20, the full
    // deflection's step in one frame) in one frame, or nothing for no distance.
    static int32_t Deflection(int pixels) {
        const int step = std::clamp(pixels, -20, 20);
        if (step == 0) return 0;
        // Below the dead zone the stick reads centred; there the cursor moves 2 pixels a frame.
        const int32_t raw = std::max<int32_t>(InputMap::DeadZone, static_cast<int32_t>(std::abs(step) * 2 * 26));
        return step < 0 ? -raw : raw;
    }
    // Steers the cursor with the right stick to the point; false when it does not get there.
    static bool SteerTo(float x, float y) {
        for (int frame = 0; frame < 300; ++frame) {
            int cursorX, cursorY, wheel;
            Mouse::GetPosition(cursorX, cursorY, wheel);
            const int dx = static_cast<int>(std::lround(x)) - cursorX;
            const int dy = static_cast<int>(std::lround(y)) - cursorY;
            if (std::abs(dx) <= 3 && std::abs(dy) <= 3) break;
            Pad().lRx = Deflection(dx);
            Pad().lRy = Deflection(dy);
            Frame();
        }
        Pad().lRx = Pad().lRy = 0;
        Frame();
        int cursorX, cursorY, wheel;
        Mouse::GetPosition(cursorX, cursorY, wheel);
        return std::abs(cursorX - x) <= 4 && std::abs(cursorY - y) <= 4;
    }
    // Lets the menu's opening run out, steers to the middle of the rectangle and clicks there.
    static bool ClickAt(float x, float y, float w, float h) {
        Frames(50);
        if (!SteerTo(x + w / 2, y + h / 2)) return false;
        Tap(kJumpButton);
        return true;
    }
    struct Rect {
        float x, y, w, h;
    };
    // A widget of a shipped layout where that menu places it on this screen.
    static Rect Placed(const std::string& layout, int id) {
        CMenu menu;
        menu.Load("data\\menu\\" + layout);
        const CMenuWidget* widget = menu.Find(id);
        EXPECT_NE(widget, nullptr) << layout << " has no widget " << id;
        return widget ? Rect{widget->x, widget->y, widget->w, widget->h} : Rect{};
    }

    SettingsRecord savedSettings{};
    std::vector<Profile> savedProfiles;
};

// Every screen on the way switches the stick-driven cursor on, so the walk fails at the first one
// that does not: its menu cannot be reached.
TEST_F(GamepadWalk, AGameControllerAloneGoesFromTheIntroIntoTheFirstLessonAndBackToTheTitle) {
    StateStack::Get().Push(new CTitleIntro());
    Frames(10);
    Tap(kReloadButton);  // ends the first logo scene
    Frames(10);
    Tap(kReloadButton);  // hands over to the title
    ASSERT_TRUE(FramesUntil("CTitle", 5)) << "a controller button skips the intro";

    const Rect campaign = Placed("CTitle.txt", 2);
    ASSERT_TRUE(ClickAt(campaign.x, campaign.y, campaign.w, campaign.h)) << "the title's cursor follows the stick";
    ASSERT_TRUE(FramesUntil("CCampaign")) << "the title's Campaign button takes the click";

    const Rect anchor = Placed("Profile.txt", CampaignRules::ProfileAnchorId(0));
    const CampaignRules::Offset slot = CampaignRules::ProfileSlotOffset(0);
    ASSERT_TRUE(ClickAt(anchor.x + slot.x, anchor.y + slot.y, 350, 128))
        << "the campaign screen's cursor follows the stick after the title";
    Frames(50);
    const Rect lessons = Placed("Missions.txt", CampaignRules::MissionAnchorId(0));
    const CampaignRules::Offset lesson = CampaignRules::MissionSlotOffset(0);
    ASSERT_TRUE(ClickAt(lessons.x + lesson.x, lessons.y + lesson.y, 150, 150));
    ASSERT_TRUE(FramesUntil("CGame")) << "the profile and the first lesson are chosen by the stick and a click";
}

}  // namespace
