#include "core/Random.h"
#include "frontend/SlayerClock.h"
#include "tests/frontend/FlatLandLesson_host.h"
#include "units/PlayerController.h"
#include "units/Soldier.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>

namespace {

constexpr float kDeathViewSeconds = 4.0f;
constexpr float kLongestStep = 0.25f;  // the state stack holds a longer frame at this

// The step a frame of this length gives the game.
float HeldStep(float seconds) { return std::fmin(seconds, kLongestStep); }

// The player's soldier falls at once.
void KillThePlayer() {
    Soldier* soldier = PlayerController::Instance().soldier;
    ASSERT_NE(nullptr, soldier);
    soldier->TakeDamage(soldier->GetPosition(), 10000.0f, nullptr, "Chest");
    ASSERT_LE(soldier->health, 0.0f);
}

// Frame lengths a player meets: steady 4, 8 and 16 frames a second, where the death view's seconds
// run out exactly at 0, the rates between and above them, and frames longer than the step's limit.
constexpr float kFrameLengths[] = {0.25f,        0.125f, 0.0625f,      0.2f,         1.0f / 6.0f, 0.1f,
                                   1.0f / 12.0f, 0.05f,  1.0f / 30.0f, 1.0f / 60.0f, 0.4f,        1.0f};

class DeathViewHandOver : public FlatLandLesson, public testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        SeedGameRandom(GetParam());
        FlatLandLesson::SetUp();
    }
    // Frames of this length until the player has a soldier again, at most the given number.
    static int FramesToTheNextSoldier(float seconds, int most) {
        int frames = 0;
        for (; frames < most && !Controller().soldier; ++frames) Frame(seconds);
        return frames;
    }
};

// A Flag game, where nobody comes back: the player's soldier and a mate for each of his deaths, in
// a row beside him; the other side far off in a corner.
class EveryDeathHandsOver : public DeathViewHandOver {
protected:
    int Game() const override { return GameFlag; }
    std::string SoldierRows() const override {
        std::string rows = "0\t0\t(0.00,0.00,1.00)\t0.00\n1\t0\t(90.00,90.00,1.00)\t3.14\n";
        for (std::size_t mate = 0; mate < std::size(kFrameLengths); ++mate) {
            rows += "0\t0\t(" + std::to_string(-60.0f + 10.0f * static_cast<float>(mate)) + ",-20.00,1.00)\t0.00\n";
        }
        return rows;
    }
};

// Whatever the frame rate, the death view shows the fall for its 4 s and then hands the player a
// living soldier of his side.
TEST_P(EveryDeathHandsOver, AtEveryFrameRate) {
    Frames(kFramesPerSecond);
    ASSERT_TRUE(Controller().inputEnabled) << "a Flag game has no briefing";
    for (const float seconds : kFrameLengths) {
        SCOPED_TRACE(std::to_string(seconds) + " s frames");
        const Soldier* fallen = Controller().soldier;
        ASSERT_NO_FATAL_FAILURE(KillThePlayer());
        Frame(seconds);
        ASSERT_EQ(nullptr, Controller().soldier) << "the frame that sees the death starts the view";
        const float step = HeldStep(seconds);
        const int frames = FramesToTheNextSoldier(seconds, static_cast<int>(2.0f * kDeathViewSeconds / step));
        const Soldier* next = Controller().soldier;
        ASSERT_NE(nullptr, next) << "the death view never handed over";
        EXPECT_NE(fallen, next);
        EXPECT_GT(next->health, 0.0f);
        EXPECT_EQ(0, next->team);
        // The view shows the fall for its whole time, and hands over in the frame that ends it.
        const float shown = static_cast<float>(frames) * step;
        EXPECT_GE(shown, kDeathViewSeconds - 1e-3f);
        EXPECT_LT(shown - step, kDeathViewSeconds + 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, EveryDeathHandsOver, testing::Values(1u, 7u, 23u));

// A Slayer game whose player's side is wiped out: a soldier of it comes back at the side's spawn
// 5.5 s later, after the death view's 4 s, so that the view looks for him again every second until
// he is there.
class TheSearchHandsOver : public DeathViewHandOver {
protected:
    static constexpr float kComeBackSeconds = 5.5f;
    int Game() const override { return GameSlayer; }
    int TimeLimit() const override { return 3600 * GameClockUnitsPerSecond; }
    std::string MoreLevelSections() const override {
        return "Spawns\ncnt: 1\ntolvane\tspawntime\tspawncnt\t\tpositions\n0\t" + std::to_string(kComeBackSeconds) +
               "\t100\t1,(-20.0,0.0,1.0)\n\n";
    }

    // Every soldier of the player's side falls at once, the player's too.
    static void WipeOutThePlayersSide() {
        ASSERT_NO_FATAL_FAILURE(KillThePlayer());
        for (Soldier* soldier : Controller().world->teams.at(0)) {
            if (soldier->health > 0.0f) soldier->TakeDamage(soldier->GetPosition(), 10000.0f, nullptr, "Chest");
        }
        ASSERT_EQ(0, Controller().world->CountAliveInTeam(0));
    }
};

// The search that repeats each second ends too when its second runs out exactly at 0: after a first
// frame of the death view off the steady beat, or at the steady beat all along.
TEST_P(TheSearchHandsOver, OnceTheSideComesBack) {
    const struct {
        float first;
        float steady;
    } cases[] = {{0.1f, 0.25f}, {1.0f / 30.0f, 0.125f}, {0.25f, 0.25f}, {0.5f, 1.0f}, {1.0f / 30.0f, 0.1f}};
    Frames(kFramesPerSecond);
    ASSERT_TRUE(Controller().inputEnabled) << "a Slayer game has no briefing";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " s, then " + std::to_string(c.steady) + " s frames");
        ASSERT_NO_FATAL_FAILURE(WipeOutThePlayersSide());
        Frame(c.first);
        ASSERT_GT(Controller().respawnTime, 0.0f) << "the death view starts";
        Frame(c.first);
        const float step = HeldStep(c.steady);
        const int most = static_cast<int>(std::ceil((kComeBackSeconds + 2.0f) / step));
        const int frames = FramesToTheNextSoldier(c.steady, most);
        ASSERT_NE(nullptr, Controller().soldier) << "the search never handed over";
        EXPECT_GT(Controller().soldier->health, 0.0f);
        const float seconds = 2.0f * HeldStep(c.first) + static_cast<float>(frames) * step;
        EXPECT_GT(seconds, kComeBackSeconds) << "the player's side came back before the view's end";
        EXPECT_LE(seconds, kComeBackSeconds + 1.0f + 2.0f * step) << "a search a second later finds him";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TheSearchHandsOver, testing::Values(1u, 7u, 23u));

}  // namespace
