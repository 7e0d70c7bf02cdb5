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
#include "app/StateStack.h"
#include "content/Generators.h"
#include "content/Output.h"
#include "core/SettingsValues.h"
#include "entry/Frame.h"
#include "frontend/CCampaign.h"
#include "frontend/CGameUI.h"
#include "frontend/CTitleIntro.h"
#include "frontend/CampaignHandBack.h"
#include "frontend/CampaignRules.h"
#include "frontend/menu/CMenu.h"
#include "render/Graphics.h"
#include "render/gl/GLHeaders.h"
#include "tests/app/ScriptedDevicesFixture_host.h"
#include "tests/scene/GameFolder_host.h"
#include "units/PlayerController.h"
#include "units/Soldier.h"
#include "units/Weapon.h"
#include "world/Tree.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 0.02f;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kJumpButton = 0;  // action 9, the menus' click
constexpr int kReloadButton = 2;
constexpr int kUseButton = 3;
constexpr int kPauseButton = 8;
constexpr int kFireButton = 11;
constexpr int32_t kFullDeflection = 1000;

// The whole game from its first screen, in a gamepad program with a game controller and nothing
// else: no key is pressed, no mouse button goes down and the mouse never moves.
class GamepadWalk : public GameFolderTest {
protected:
    void SetUp() override {
        Enter(kWidth, kHeight);
        game_folder::CopyMenusAndDialogue();
        GenerateInterfacePictures();
        savedSettings = Settings::Values();
        Settings::Reset();
        Tree::LoadTemplates();
        SetHostDocumentsFolder((game_folder::Path() / "documents").string());
        savedProfiles = Profiles::List();
        Profiles::List().clear();
        Profiles::Add("Ann");

        StartScriptedDevices();
        if (HasFatalFailure()) return;
        InputMap::Get().UseControlScheme(ControlScheme::Gamepad);
        // As the program hands games back to the campaign screen.
        SetCampaignScreenMaker([](int page, int profileIndex, int gameType) -> GameState* {
            return new CCampaign(page, profileIndex, gameType);
        });
    }
    void TearDown() override {
        StateStack::Get().Clear();
        StateStack::Get().DeletePending();
        SetCampaignScreenMaker(nullptr);
        InputMap::Get().UseControlScheme(ControlScheme::KeyboardMouse);
        ReleaseScriptedDevices();
        Profiles::List() = savedProfiles;
        SetHostDocumentsFolder("");
        Tree::FreeTemplates();
        Settings::Values() = savedSettings;
        GameFolderTest::TearDown();
    }

    static JoyState& Pad() { return ScriptedInput::Joystick().state; }

    // One frame of the main loop without its drawing: the devices and the action map are read, the
    // screens updated and the typed characters dropped, as the game's own frame steps do.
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
    // The menus' cursor and the other interface pictures, which the generated folder leaves out.
    static void GenerateInterfacePictures() {
        content::Output generated(game_folder::Path() / "data");
        content::GenerateInterfacePictures(generated);
        ASSERT_TRUE(generated.Failures().empty()) << generated.Failures().front();
    }
    // The lit pixels of the cursor alone, drawn as the main loop draws it over a black screen.
    static int CursorPixels() {
        Graphics::Clear(0xFF000000u, true, true, false);
        Graphics::Begin2DFullScreen();
        Mouse::DrawCursor();
        Graphics::EndScene();
        std::vector<uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        int lit = 0;
        for (std::size_t at = 0; at < rgba.size(); at += 4) {
            lit += std::max({rgba[at], rgba[at + 1], rgba[at + 2]}) > 64;
        }
        return lit;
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
        // The stick reads 40 at 1024, so 26 raw units give 1 read unit, half a pixel a frame; the
        // smallest deflection past the dead zone moves the cursor 2 pixels a frame.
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
    // Reads the lesson's lines with a button each, until the instructor has finished and the soldier
    // is the player's to move.
    static bool ReadTheLines() {
        PlayerController& controller = PlayerController::Instance();
        for (int frame = 0; frame < 3000; ++frame) {
            if (!controller.world || !controller.soldier) return false;
            if (!controller.world->dialogue.active && controller.inputEnabled && frame > 100) return true;
            if (controller.world->dialogue.IsWaitingForKey())
                Tap(kReloadButton);
            else
                Frame();
        }
        return false;
    }
    // The signed angle from the soldier's facing to the point, on the ground; positive to the left.
    static float AngleTo(const Soldier& soldier, const Vec3& point) {
        const Vec3 to = point - soldier.body.position;
        const Vec3& f = soldier.body.facing;
        return std::atan2(f.x * to.y - f.y * to.x, f.x * to.x + f.y * to.y);
    }
    // Turns with the right stick and walks with the left one until the weapon is in reach.
    static bool WalkUpTo(const Vec3& point) {
        Soldier* soldier = PlayerController::Instance().soldier;
        for (int frame = 0; frame < 1500 && soldier && !soldier->weaponInReach; ++frame) {
            const float angle = AngleTo(*soldier, point);
            const float turn = std::clamp(angle * 1500.0f, -1024.0f, 1024.0f);
            Pad().lRx = std::abs(angle) < 0.05f
                            ? 0
                            : static_cast<int32_t>(std::copysign(std::max(std::abs(turn), 200.0f), turn));
            Pad().lY = std::abs(angle) < 0.5f ? -kFullDeflection : 0;
            Frame();
            soldier = PlayerController::Instance().soldier;
        }
        Pad().lRx = Pad().lY = 0;
        Frame();
        return soldier && soldier->weaponInReach;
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

// A slow frame may last longer than a tap of a button: the tap between two frames still skips
// each logo scene of the intro.
TEST_F(GamepadWalk, ATapBetweenTwoFramesSkipsTheIntro) {
    StateStack::Get().Push(new CTitleIntro());
    Frames(10);
    for (const char* scene : {"the first logo scene", "the second"}) {
        ASSERT_EQ("CTitleIntro", Current()) << scene;
        ScriptedInput::Joystick().presses[kJumpButton] = 0x80;  // down and up again since the last frame
        Frames(10);
    }
    EXPECT_EQ("CTitle", Current()) << "two taps skip the intro";
}

// Every screen on the way switches the stick-driven cursor on, so the walk fails at the first one
// that does not: its menu cannot be reached.
TEST_F(GamepadWalk, AGameControllerAloneGoesFromTheIntroIntoTheFirstLessonAndBackToTheTitle) {
    StateStack::Get().Push(new CTitleIntro());
    Frames(10);
    ASSERT_TRUE(SteerTo(100, 100)) << "the intro's cursor follows the stick";
    Tap(kReloadButton);  // ends the first logo scene
    Frames(10);
    Tap(kReloadButton);  // hands over to the title
    ASSERT_TRUE(FramesUntil("CTitle", 5)) << "a controller button skips the intro";

    const int menuCursor = CursorPixels();
    ASSERT_GT(menuCursor, 0) << "the title draws its cursor";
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

    ASSERT_TRUE(ReadTheLines()) << "each line of the lesson is read on with a controller button";
    PlayerController& controller = PlayerController::Instance();
    const Vec3 facing = controller.soldier->body.facing;
    Pad().lRx = kFullDeflection;
    Frames(20);
    Pad().lRx = 0;
    Frame();
    EXPECT_LT(Vec3::Dot(facing, controller.soldier->body.facing), 0.9f) << "the right stick turns the soldier";

    ASSERT_FALSE(controller.world->droppedWeapons.empty());
    Weapon* nearest = *std::min_element(
        controller.world->droppedWeapons.begin(), controller.world->droppedWeapons.end(), [&](Weapon* a, Weapon* b) {
            const Vec3 at = controller.soldier->GetPosition();
            return Vec3::Distance(a->GetMatrix().Translation(), at) < Vec3::Distance(b->GetMatrix().Translation(), at);
        });
    ASSERT_TRUE(WalkUpTo(nearest->GetMatrix().Translation())) << "the sticks take the soldier to the lesson's weapon";
    Tap(kUseButton);
    Weapon* weapon = controller.soldier->CurrentWeapon();
    ASSERT_NE(weapon, nullptr) << "the use button picks the weapon up";
    Frames(150);  // the soldier takes it in hand
    // The lesson's gun needs no rounds: its shots are counted as they fly.
    const std::list<Projectile>& shots = controller.world->projectiles.projectiles;
    const std::size_t before = shots.size();
    std::size_t most = before;
    Pad().buttons[kFireButton] = 0x80;
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        most = std::max(most, shots.size());
    }
    Pad().buttons[kFireButton] = 0;
    Frame();
    EXPECT_GT(most, before) << "the fire button fires";

    Tap(kPauseButton);
    ASSERT_EQ(controller.hud ? dynamic_cast<CGameUI*>(controller.hud)->GetMode() : -1, HudPause)
        << "a controller button pauses";
    const Rect quit = Placed("CGameUI_Pause.txt", 2);
    ASSERT_TRUE(ClickAt(quit.x, quit.y, quit.w, quit.h)) << "the pause menu's cursor follows the stick";
    ASSERT_TRUE(FramesUntil("CCampaign")) << "Quit Mission takes the click";
    EXPECT_EQ(CursorPixels(), menuCursor) << "the menus after a game draw the cursor as before it";
    const Rect missionsBack = Placed("Missions.txt", 1);
    ASSERT_TRUE(ClickAt(missionsBack.x, missionsBack.y, missionsBack.w, missionsBack.h))
        << "the campaign screen's cursor follows the stick after a game";
    const Rect profilesBack = Placed("Profile.txt", 1);
    ASSERT_TRUE(ClickAt(profilesBack.x, profilesBack.y, profilesBack.w, profilesBack.h));
    ASSERT_TRUE(FramesUntil("CTitle")) << "the campaign's Back buttons lead to the title";
    const Rect quitGame = Placed("CTitle.txt", 4);
    EXPECT_TRUE(SteerTo(quitGame.x + quitGame.w / 2, quitGame.y + quitGame.h / 2))
        << "the title's cursor follows the stick after the campaign screen";
}

}  // namespace
