/*
 * Steps the HUD's fade, the score table's timer and the game clock's text through fixed times and
 * checks the results. The fade and the table keep state between updates, so each expected value
 * rests on the steps before it; the clock text is computed from its two arguments alone.
 */
#include "frontend/HudFade.h"
#include "frontend/ScoreTableTimer.h"
#include "frontend/SlayerClock.h"

#include <gtest/gtest.h>

#include <initializer_list>

TEST(HudFadeTest, AlphaFollowsTheProgressAndTheFadeEndsTheWayItRuns) {
    const PackedColor black = 0xFF000000u;
    const struct {
        bool fadeOut;
        float seconds;
        std::initializer_list<float> steps;
        uint32_t alpha;
        bool active;
        bool running;
    } cases[] = {
        {true, 2.0f, {}, 255, true, true},          {true, 2.0f, {1.0f}, 127, true, true},
        {true, 2.0f, {1.0f, 1.5f}, 0, false, true}, {false, 1.0f, {}, 0, true, true},
        {false, 1.0f, {0.5f}, 127, true, true},     {false, 1.0f, {0.5f, 0.75f, 10.0f}, 255, true, false},
        {false, 0.0f, {}, 255, true, true},
    };
    // Halfway through, 255 * 0.5 = 127.5 is cut to 127. A finished fade-out turns inactive but
    // still counts as running, while a finished fade-in stops running and stays active at full
    // alpha. A fade-in of zero seconds is full at once, without a division by zero.
    for (const auto& c : cases) {
        HudFade fade;
        fade.Start(black | 0x00102030u, c.seconds, true, c.fadeOut);
        for (float dt : c.steps) {
            fade.Update(dt);
        }
        EXPECT_EQ(c.alpha, fade.Colour() >> 24) << c.fadeOut << " " << c.steps.size();
        EXPECT_EQ(0x102030u, fade.Colour() & 0xFFFFFFu);
        EXPECT_EQ(c.active, fade.active);
        EXPECT_EQ(c.running, fade.running);
    }
}

TEST(HudFadeTest, AHeldFadeDoesNotMoveAndTheColoursAlphaCapsIt) {
    HudFade fade;
    fade.Start(0x80FFFFFFu, 2.0f, false, true);
    fade.Update(1.0f);
    // A fade-out starts with elapsed at its full length and counts down, so 2.0 means that the
    // held fade did not move.
    EXPECT_EQ(2.0f, fade.elapsed);
    EXPECT_EQ(0x80u, fade.Colour() >> 24);
}

TEST(ScoreTableTimerTest, ShowingFadesInHoldsAndRunsBackDown) {
    ScoreTableTimer table;
    table.Toggle(2.5f);
    table.Update(0.5f);
    EXPECT_EQ(0.5f, table.Opacity());
    table.Update(1.5f);
    EXPECT_TRUE(table.shown);
    EXPECT_EQ(1.0f, table.Opacity());
    // The timer reaches 3.0, past the 2.5 seconds asked for, so the table hides; from then on the
    // timer runs down and stops at 0.
    table.Update(1.0f);
    EXPECT_FALSE(table.shown);
    EXPECT_EQ(3.0f, table.timer);
    table.Update(2.5f);
    EXPECT_EQ(0.5f, table.timer);
    table.Update(2.5f);
    EXPECT_EQ(0.0f, table.timer);

    // A second toggle hides it; the timer then runs down.
    table.Toggle(2.5f);
    table.Update(0.75f);
    table.Toggle(2.5f);
    EXPECT_FALSE(table.shown);
    table.Update(0.25f);
    EXPECT_EQ(0.5f, table.timer);
}

TEST(ScoreTableTimerTest, TheEndOfGameShowsTheTableFreshUnlessItIsAlreadyHeld) {
    ScoreTableTimer table;
    table.Toggle(2.5f);
    table.Update(2.0f);
    // With false the timer restarts from 0, and the table then stays up however long it runs; with
    // true the timer keeps its 1000.
    table.ShowForEndOfGame(false);
    EXPECT_TRUE(table.shown);
    EXPECT_EQ(0.0f, table.timer);
    table.Update(1000.0f);
    EXPECT_TRUE(table.shown);
    table.ShowForEndOfGame(true);
    EXPECT_EQ(1000.0f, table.timer);
}

TEST(SlayerClockTest, TimeLeftShowsMinutesAndTwoDigitSecondsOfPlay) {
    const struct {
        float limit;
        float clock;
        const char* text;
    } cases[] = {
        {125.0f, 0.0f, "0:04"},        {18000.0f, 0.0f, "10:00"}, {18000.0f, 16170.0f, "1:01"},
        {18000.0f, 17999.0f, "0:00"},  {100.0f, 400.0f, "0:00"},  {0.0f, 0.0f, "0:00"},
        {108000.0f, 1800.0f, "59:00"},
    };
    for (const auto& c : cases) {
        // The clock runs at 30 units a second: 18000 - 16170 = 1830 units are 61 seconds, shown as
        // 1:01. Part seconds are dropped, and a clock past the limit shows 0:00, not a negative
        // time.
        EXPECT_EQ(c.text, SlayerTimeLeftText(c.limit, c.clock)) << c.limit << " " << c.clock;
    }
}
