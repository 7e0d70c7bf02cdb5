#include "app/DirectInputKeys.h"
#include "app/StateStack.h"
#include "frontend/CGameUI.h"
#include "frontend/menu/COptionsMenu.h"
#include "tests/frontend/VehicleLesson_host.h"
#include "units/PlayerController.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// With a game controller alone this button pauses and resumes; no action uses it.
constexpr int kPadPauseButton = 8;
constexpr int kPadReloadButton = 2;  // an action: it reads a line of the briefing
constexpr int kResumeId = 1;
constexpr int kOptionsId = 6;
constexpr int kSoundPageId = 4;
constexpr int kBackId = 1;

const Press kEscapeTogether = {"Escape, together", DikEscape, '\x1B', Arrival::Together};

// The game under its pause menu stands as it was: the briefing's line, the player's controls and
// every wait of the lesson hold until the game resumes.
class PauseHolds : public FlatLandLesson {
protected:
    static bool Paused() { return Hud().IsPaused(); }
    // Waits for the pause menu to finish closing.
    static void FramesUntilResumed() {
        for (int frame = 0; frame < kFramesPerSecond && Paused(); ++frame) Frame();
        ASSERT_FALSE(Paused()) << "the game resumes";
    }
    static void FramesUntilOptionsPage(COptionsMenu::Page page) {
        for (int frame = 0; frame < kFramesPerSecond && Hud().optionsMenu->CurrentPage() != page; ++frame) Frame();
        ASSERT_EQ(page, Hud().optionsMenu->CurrentPage());
    }
    static void FramesUntilOptionsClosed() {
        for (int frame = 0; frame < kFramesPerSecond && Hud().optionsOpen; ++frame) Frame();
        ASSERT_FALSE(Hud().optionsOpen) << "the options give way to the pause menu";
    }
    // Expects the briefing's last line still unread and the player without the controls.
    static void ExpectTheLastLineWaits(const char* when) {
        EXPECT_EQ(1u, Dialogue().lines.size()) << when;
        EXPECT_TRUE(Dialogue().IsWaitingForKey()) << when;
        EXPECT_FALSE(Controller().inputEnabled) << when;
    }
};

// Escape's key and its typed character reach the game in either order, or in one frame: whichever
// comes first opens the pause menu, and neither reads the last line of the briefing.
TEST_F(PauseHolds, EscapeOnTheLastLinePausesAndReadsNothing) {
    ASSERT_NO_FATAL_FAILURE(ReadToTheLastLine());
    const Press escapes[] = {
        {"Escape, key first", DikEscape, '\x1B', Arrival::KeyFirst},
        {"Escape, character first", DikEscape, '\x1B', Arrival::CharacterFirst},
        kEscapeTogether,
    };
    for (const Press& escape : escapes) {
        SCOPED_TRACE(escape.name);
        Work(escape);
        ASSERT_TRUE(Paused());
        ExpectTheLastLineWaits("as the menu opens");
        Frames(3 * kFramesPerSecond);
        ASSERT_TRUE(Paused());
        ExpectTheLastLineWaits("three seconds under the menu");
        Work(escape);
        ASSERT_NO_FATAL_FAILURE(FramesUntilResumed());
        Frames(2 * kFramesPerSecond);
        ExpectTheLastLineWaits("the briefing runs on after the pause");
    }
    Work({"Space", DikSpace, ' ', Arrival::Together});
    EXPECT_LT(FramesUntil([] { return Controller().inputEnabled != 0; }, 3 * kFramesPerSecond), 2 * kFramesPerSecond)
        << "the lesson's next step follows the last line as usual";
}

// Every options page reached from the pause menu lets the player back out, with its Back button or
// with Escape, and the game resumes as it was left.
TEST_F(PauseHolds, TheOptionsPagesLeadBackToTheGame) {
    ASSERT_NO_FATAL_FAILURE(ReadToTheLastLine());
    Work(kEscapeTogether);
    ASSERT_TRUE(Paused());
    ASSERT_NO_FATAL_FAILURE(Click(*Hud().modeMenu, kOptionsId));
    for (int frame = 0; frame < kFramesPerSecond && !Hud().optionsOpen; ++frame) Frame();
    ASSERT_TRUE(Hud().optionsOpen) << "the pause menu's Options button opens the options";
    ASSERT_NO_FATAL_FAILURE(Click(Hud().optionsMenu->Menu(COptionsMenu::MainPage), kSoundPageId));
    ASSERT_NO_FATAL_FAILURE(FramesUntilOptionsPage(COptionsMenu::SoundPage));
    ASSERT_NO_FATAL_FAILURE(Click(Hud().optionsMenu->Menu(COptionsMenu::SoundPage), kBackId));
    ASSERT_NO_FATAL_FAILURE(FramesUntilOptionsPage(COptionsMenu::MainPage));
    Work(kEscapeTogether);
    ASSERT_NO_FATAL_FAILURE(FramesUntilOptionsClosed());
    ExpectTheLastLineWaits("after the options");

    ASSERT_NO_FATAL_FAILURE(Click(*Hud().modeMenu, kOptionsId));
    for (int frame = 0; frame < kFramesPerSecond && !Hud().optionsOpen; ++frame) Frame();
    ASSERT_NO_FATAL_FAILURE(Click(Hud().optionsMenu->Menu(COptionsMenu::MainPage), kSoundPageId));
    ASSERT_NO_FATAL_FAILURE(FramesUntilOptionsPage(COptionsMenu::SoundPage));
    Work(kEscapeTogether);
    ASSERT_NO_FATAL_FAILURE(FramesUntilOptionsPage(COptionsMenu::MainPage)) << "Escape leaves the sound page";
    Work(kEscapeTogether);
    ASSERT_NO_FATAL_FAILURE(FramesUntilOptionsClosed());
    ASSERT_TRUE(Paused());
    ASSERT_NO_FATAL_FAILURE(Click(*Hud().modeMenu, kResumeId));
    ASSERT_NO_FATAL_FAILURE(FramesUntilResumed());
    Frames(kFramesPerSecond);
    ExpectTheLastLineWaits("after Resume");
}

// The death view's wait before the next soldier (here: the game-over menu, as the player's side has
// no one left) stands still under the pause menu and runs its remaining time after it.
TEST_F(PauseHolds, TheDeathViewWaitsUnderThePauseMenu) {
    ASSERT_NO_FATAL_FAILURE(ReadTheBriefing());
    Controller().soldier->TakeDamage(Controller().soldier->GetPosition(), 1000.0f, nullptr, "All");
    ASSERT_LT(FramesUntil([] { return Controller().respawnTime > 0.0f; }, 10), 10) << "the death view starts";
    Frames(kFramesPerSecond / 2);
    const float left = Controller().respawnTime;
    Work(kEscapeTogether);
    ASSERT_TRUE(Paused());
    Frames(10 * kFramesPerSecond);
    EXPECT_EQ(left, Controller().respawnTime) << "the death view's wait runs under the pause menu";
    EXPECT_TRUE(Paused());
    Work(kEscapeTogether);
    ASSERT_NO_FATAL_FAILURE(FramesUntilResumed());
    const int frames = FramesUntil([] { return Hud().mode == HudGameOver; }, 10 * kFramesPerSecond);
    const int expected = static_cast<int>(left * kFramesPerSecond);
    EXPECT_GT(frames, expected - kFramesPerSecond) << "the death view runs on for the time it had left";
    EXPECT_LT(frames, expected + kFramesPerSecond / 2) << "and then hands over as usual";
}

// "Mission Complete" stands for its 5 s and the scene goes down into black before the campaign
// returns: none of it runs on under the pause menu, and all of it follows after it.
TEST_F(PauseHolds, TheLessonsEndWaitsUnderThePauseMenu) {
    ASSERT_NO_FATAL_FAILURE(ReadTheBriefing());
    Soldier* enemy = Controller().world->teams.at(1).at(0);
    enemy->TakeDamage(enemy->GetPosition(), 1000.0f, nullptr, "All");
    ASSERT_LT(FramesUntil([] { return Hud().missionCompleteShown; }, 10), 10) << "the lesson is won";
    Frames(kFramesPerSecond);
    Work(kEscapeTogether);
    ASSERT_TRUE(Paused());
    Frames(10 * kFramesPerSecond);
    ASSERT_EQ("CGame", StateStack::Get().CurrentName()) << "the lesson ends under the pause menu";
    ASSERT_TRUE(Paused());
    EXPECT_FALSE(Hud().fade.active) << "the closing fade starts under the pause menu";
    Work(kEscapeTogether);
    ASSERT_NO_FATAL_FAILURE(FramesUntilResumed());
    EXPECT_TRUE(Controller().inputEnabled) << "the player keeps the controls he had";
    const int frames = FramesUntil([] { return Hud().fade.active; }, 10 * kFramesPerSecond);
    // The wait had 4 s left when the game paused.
    EXPECT_GT(frames, 7 * kFramesPerSecond / 2) << "the rest of the 5 s wait runs after the pause";
    EXPECT_LT(frames, 9 * kFramesPerSecond / 2) << "and the closing fade follows it";
}

// The crosshair is the cursor: the pause menu moves it, and the game resumes with it at the
// screen's middle though the briefing still holds the controls.
TEST_F(PauseHolds, ResumingPutsTheCrosshairBackInTheMiddle) {
    ASSERT_NO_FATAL_FAILURE(ReadToTheLastLine());
    Work(kEscapeTogether);
    ASSERT_TRUE(Paused());
    ASSERT_NO_FATAL_FAILURE(Click(*Hud().modeMenu, kResumeId));
    ASSERT_NO_FATAL_FAILURE(FramesUntilResumed());
    Frames(kFramesPerSecond);
    ExpectTheLastLineWaits("after Resume");
    int x = 0, y = 0, wheel = 0;
    Mouse::GetPosition(x, y, wheel);
    EXPECT_EQ(512, x);
    EXPECT_EQ(384, y);
}

// A lesson on the flat land with a buggy beside the player, its gunner's seat within reach.
class SeatPrompt : public VehicleLesson {
protected:
    std::string MoreLevelSections() const override {
        return "Vehicles\ncnt: 1\ntype\tpos\t\trot\n0\t(6.00,0.00,2.00)\t0.00\n\n";
    }
};

// The prompt shows only what the player can do now: seated as the buggy's gunner, no prompt offers
// him that seat.
TEST_F(SeatPrompt, InTheSeatNoPromptOffersIt) {
    ASSERT_NO_FATAL_FAILURE(ReadTheBriefing());
    ASSERT_EQ(1u, Controller().world->vehicles.size());
    Vehicle& buggy = *Controller().world->vehicles.front();
    const int gunner = 1;
    // The soldier steps up beside the gunner's seat, on its side of the buggy, away from the driver's.
    Player().body.position = buggy.SeatPosition(gunner) + Vec3{0.0f, -1.5f, 0.0f};
    const int frames = FramesUntil([] { return Player().vehicle != nullptr; }, kFramesPerSecond);
    ASSERT_LT(frames, kFramesPerSecond) << "the seat comes within reach";
    Frame();
    ASSERT_EQ(gunner, Player().seat);
    EXPECT_NE(std::string::npos, Prompt().find("as gunner")) << Prompt();
    unsigned char& use = ScriptedInput::Keyboard().keys[DikLeftShift];
    use = 0x80;
    Frames(5);
    use = 0;
    Frames(kFramesPerSecond);
    ASSERT_NE(OnFoot, Player().vehicleRole) << "the soldier gets in";
    EXPECT_EQ("", Prompt()) << "seated as gunner";
}

// The gamepad programs: the pause button on the last line of the briefing reads nothing either.
class PadPauseHolds : public PauseHolds {
protected:
    ControlScheme Scheme() const override { return ControlScheme::Gamepad; }
};

TEST_F(PadPauseHolds, ThePauseButtonOnTheLastLinePausesAndReadsNothing) {
    ASSERT_NO_FATAL_FAILURE(ReadToTheLastLine(kPadReloadButton));
    PushButton(kPadPauseButton);
    ASSERT_TRUE(Paused());
    ExpectTheLastLineWaits("as the menu opens");
    Frames(3 * kFramesPerSecond);
    ExpectTheLastLineWaits("three seconds under the menu");
    PushButton(kPadPauseButton);
    ASSERT_NO_FATAL_FAILURE(FramesUntilResumed());
    Frames(2 * kFramesPerSecond);
    ExpectTheLastLineWaits("after the pause");
}

// With a controller alone the right stick steers the pause menu's cursor; the pause button resumes
// with the crosshair back in the middle.
TEST_F(PadPauseHolds, ResumingPutsTheCrosshairBackInTheMiddle) {
    ASSERT_NO_FATAL_FAILURE(ReadToTheLastLine(kPadReloadButton));
    PushButton(kPadPauseButton);
    ASSERT_TRUE(Paused());
    JoyState& stick = ScriptedInput::Joystick().state;
    stick.lRx = -600;
    stick.lRy = 600;
    Frames(kFramesPerSecond / 2);
    stick.lRx = stick.lRy = 0;
    int x = 0, y = 0, wheel = 0;
    Mouse::GetPosition(x, y, wheel);
    ASSERT_TRUE(x < 462 && y > 434) << "the stick moved the menu's cursor to " << x << ", " << y;
    PushButton(kPadPauseButton);
    ASSERT_NO_FATAL_FAILURE(FramesUntilResumed());
    Frames(kFramesPerSecond);
    ExpectTheLastLineWaits("after the pause");
    Mouse::GetPosition(x, y, wheel);
    EXPECT_EQ(512, x);
    EXPECT_EQ(384, y);
}

}  // namespace
