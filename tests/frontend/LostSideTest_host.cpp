#include "app/StateStack.h"
#include "frontend/CGameUI.h"
#include "frontend/menu/CMenu.h"
#include "tests/frontend/FlatLandLesson_host.h"
#include "units/PlayerController.h"
#include "units/Soldier.h"
#include "world/World.h"

#include <gtest/gtest.h>

namespace {

constexpr int kTryAgainId = 1;
constexpr int kGiveUpId = 2;

// A Flag game on the flat land: the player's soldier alone on his side, an enemy far off. Nothing
// in Flag brings a fallen soldier back.
class LostSide : public FlatLandLesson {
protected:
    int Game() const override { return GameFlag; }

    // The player's last soldier falls; the death view runs its time and the game ends.
    static void WipeOutThePlayersSide() {
        Soldier* soldier = Controller().soldier;
        ASSERT_NE(nullptr, soldier);
        soldier->TakeDamage(soldier->GetPosition(), 10000.0f, nullptr, "Chest");
        ASSERT_EQ(0, Controller().world->CountAliveInTeam(0));
        const int frames = FramesUntil([] { return Hud().GetMode() == HudGameOver; }, 10 * kFramesPerSecond);
        ASSERT_EQ(HudGameOver, Hud().GetMode()) << "the game that cannot go on ends";
        EXPECT_GT(frames, 3 * kFramesPerSecond) << "after the death view";
        ASSERT_NE(nullptr, Hud().modeMenu);
    }
};

// The game over screen of a Flag game works as a mission's: "Try Again" starts the game over with
// the player's side standing, "Give Up" leaves the game.
TEST_F(LostSide, AFlagGameWithThePlayersSideWipedOutEndsWithGameOver) {
    Frames(kFramesPerSecond);
    ASSERT_TRUE(Controller().inputEnabled) << "a Flag game has no briefing";
    ASSERT_NO_FATAL_FAILURE(WipeOutThePlayersSide());

    Click(*Hud().modeMenu, kTryAgainId);
    FramesUntil([] { return Hud().GetMode() == HudPlay; }, kFramesPerSecond);
    ASSERT_EQ(HudPlay, Hud().GetMode()) << "Try Again";
    Frames(kFramesPerSecond);
    ASSERT_NE(nullptr, Controller().soldier) << "the player has a soldier again";
    EXPECT_GT(Controller().soldier->health, 0.0f);
    EXPECT_EQ(1, Controller().world->CountAliveInTeam(0));

    ASSERT_NO_FATAL_FAILURE(WipeOutThePlayersSide());
    Click(*Hud().modeMenu, kGiveUpId);
    Frames(kFramesPerSecond);
    EXPECT_NE("CGame", StateStack::Get().CurrentName()) << "Give Up leaves the game";
}

}  // namespace
