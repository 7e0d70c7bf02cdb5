/*
 * Checks two decisions that bots make from plain values, without a world: where to stand around
 * cover, and which piece of scrap to walk to. CoverMove is handed a situation and a CoverState
 * that it changes, so successive calls on one state play out a sequence. NearestScrap takes the
 * sightings and a callback that judges a piece.
 */
#include "core/Random.h"
#include "units/ai/CoverMove.h"
#include "units/ai/ScrapSeek.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The target at the origin, an obstacle of radius 1 at (10, 0): the hiding point is (13, 0) and the
// side points (13, +-6).
CoverSituation BehindRock(Vec3 position) {
    return {position, {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, false, 1.0f, false, 10, 20};
}

TEST(CoverMoveTest, WalksBehindTheCoverAndReloadsThere) {
    CoverState state;
    state.hide = true;
    state.countdown = 10;
    CoverStep step = CoverMove(BehindRock({20.0f, 4.0f, 0.0f}), state);
    EXPECT_TRUE(step.moving);
    // The direction is the whole way left, not a unit vector: (13, 0) - (20, 4) = (-7, -4). The
    // countdown stands still while the bot walks.
    EXPECT_TRUE(Vec3::NearlyEqual(step.direction, {-7.0f, -4.0f, 0.0f}, 1e-5f));
    EXPECT_EQ(state.countdown, 10);

    const struct {
        int loaded, clip;
        bool reload;
    } ammo[] = {{9, 20, true}, {10, 20, false}, {4, 9, false}, {3, 9, true}};
    // A reload is due below half a clip, halved as whole numbers: a clip of 9 gives 4, so 4 rounds
    // are enough and 3 are not. Standing 2 from the hiding point counts as being there, and the
    // four calls take the countdown from 10 to 6.
    for (const auto& a : ammo) {
        CoverSituation s = BehindRock({13.0f, 2.0f, 0.0f});
        s.loadedAmmo = a.loaded;
        s.clipSize = a.clip;
        step = CoverMove(s, state);
        EXPECT_FALSE(step.moving);
        EXPECT_EQ(step.reload, a.reload) << a.loaded << "/" << a.clip;
    }
    EXPECT_EQ(state.countdown, 6);
}

TEST(CoverMoveTest, AlternatesBetweenHidingAndSteppingOut) {
    SeedGameRandom(3);
    CoverState state;
    state.hide = true;
    // The next call uses up the last count, which flips hide and draws a new countdown of 15 to
    // 39.
    state.countdown = 1;
    CoverStep step = CoverMove(BehindRock({13.0f, 0.0f, 0.0f}), state);
    ASSERT_FALSE(state.hide);
    EXPECT_GE(state.countdown, 15);
    EXPECT_LT(state.countdown, 40);
    const float sideY = state.stepOutClockwise ? -6.0f : 6.0f;
    step = CoverMove(BehindRock({13.0f, 0.0f, 0.0f}), state);
    EXPECT_TRUE(step.moving);
    EXPECT_TRUE(step.hasWaypoint);
    EXPECT_TRUE(Vec3::NearlyEqual(step.waypoint, {13.0f, sideY, 0.0f}, 1e-5f));
    state.countdown = 1;
    // One unit short of the side point counts as arrived, so the last count runs out here and
    // sends the bot back into hiding.
    step = CoverMove(BehindRock({13.0f, sideY + 1.0f, 0.0f}), state);
    EXPECT_FALSE(step.moving);
    EXPECT_TRUE(state.hide);
}

TEST(CoverMoveTest, WoundedBotStaysHiddenAndAnObjectCoverStandsOffSix) {
    CoverState state;
    state.hide = true;
    state.countdown = 1;
    CoverSituation s = BehindRock({13.0f, 0.0f, 0.0f});
    s.wounded = true;
    CoverMove(s, state);
    EXPECT_TRUE(state.hide);
    // A wounded bot's countdown is frozen, so it can't run out and send the bot from its cover.
    EXPECT_EQ(state.countdown, 1);

    s.objectCover = true;
    const CoverStep step = CoverMove(s, state);
    EXPECT_TRUE(step.moving);
    // With object cover the hiding point lies 6 beyond the cover's centre instead of 3, at (16,
    // 0), so a bot at (13, 0) has 3 more to go.
    EXPECT_TRUE(Vec3::NearlyEqual(step.direction, {3.0f, 0.0f, 0.0f}, 1e-5f));
}

TEST(CoverMoveTest, CoverIsDroppedBeyondTheWeaponsReach) {
    EXPECT_TRUE(CoverStillUseful({20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 400.0f));
    // The reach is given squared: 20 * 20 = 400 is still within it, 20.1 * 20.1 = 404.01 is not.
    EXPECT_FALSE(CoverStillUseful({20.1f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 400.0f));
}

// A piece as the scrap seeker is shown it, and whether the bot would walk to it.
struct ShownPiece {
    ScrapSighting sighting;
    bool worthWalking;
};

ShownPiece Piece(float x) { return {{{x, 0.0f, 0.0f}, 0.0f}, true}; }

TEST(ScrapSeekTest, NearestSettledPieceWorthWalkingToWithinFifty) {
    ShownPiece flying = Piece(1.0f);
    flying.sighting.timer = 0.11f;
    ShownPiece unworthy = Piece(1.0f);
    unworthy.worthWalking = false;
    ShownPiece landing = Piece(2.0f);
    landing.sighting.timer = 0.1f;
    const struct {
        std::vector<ShownPiece> pieces;
        int chosen;
        // A piece is judged only if it has settled, lies nearer than 50 and is nearer than the
        // best so far. In the first case 25 is never asked about, since 20 is already chosen. A
        // refused piece does not become the best, and of two equally near the first stays.
        std::vector<std::size_t> judged;  // the pieces asked whether they are worth walking to
    } cases[] = {
        {{Piece(30.0f), Piece(20.0f), Piece(25.0f)}, 1, {0, 1}},
        {{flying, unworthy, Piece(10.0f), unworthy}, 2, {1, 2, 3}},
        {{Piece(10.0f), landing}, 1, {0, 1}},
        {{Piece(50.0f)}, -1, {}},
        {{Piece(49.9f)}, 0, {0}},
        {{Piece(5.0f), Piece(-5.0f)}, 0, {0}},
    };
    for (const auto& c : cases) {
        std::vector<ScrapSighting> sightings;
        for (const ShownPiece& piece : c.pieces) {
            sightings.push_back(piece.sighting);
        }
        std::vector<std::size_t> judged;
        const int chosen = NearestScrap({0.0f, 0.0f, 0.0f}, sightings.data(), sightings.size(), [&](std::size_t i) {
            judged.push_back(i);
            return c.pieces[i].worthWalking;
        });
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(judged, c.judged);
    }
}

}  // namespace
