/*
 * Checks the quick decisions of a bot as plain functions on hand-made numbers, with no world or
 * level loaded: whether to jump, whether a point is in sight, how to answer a shot in flight and
 * how far its aim strays. The jump and sight cases each stand alone. The dodging cases go through
 * AvoidShots, which keeps its memory in the caller's DodgeState and rewrites the caller's
 * direction, so the order and number of calls matter there. Limits are pinned by pairs of values
 * just on either side of them.
 */
#include "core/Random.h"
#include "units/ai/AimNoise.h"
#include "units/ai/JumpCheck.h"
#include "units/ai/ShotDodge.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The bot stands at the origin facing +x, so x is the distance ahead. Being stuck takes both
// wasMoving and almost no movement: a movedSq of 0.01, a tenth of a unit, already counts as moving
// freely. The 0.59 row jumps at a 0.6 step because this ground stays high further on; the next
// test cuts the rise short, and there the jump height decides.
TEST(JumpCheckTest, JumpsOverRisesItCannotWalkUp) {
    const struct {
        const char* name;
        float stepAt, stepHeight;  // the ground rises to stepHeight from x = stepAt on
        bool wasMoving;
        float movedSq, jumpHeight;
        bool jumps;
    } cases[] = {
        {"flat", 100.0f, 0.0f, true, 1.0f, 2.0f, false},
        {"walkable rise", 3.0f, 2.9f, true, 1.0f, 2.0f, false},
        {"high rise ahead", 3.0f, 3.1f, true, 1.0f, 2.0f, true},
        {"wall too high", 3.0f, 4.1f, true, 1.0f, 2.0f, false},
        {"steep lip beyond the near probe", 3.8f, 0.6f, true, 1.0f, 2.0f, true},
        {"stuck at a small step", 0.5f, 0.6f, true, 0.0f, 2.0f, true},
        {"stuck below a step above its jump", 0.5f, 0.6f, true, 0.0f, 0.59f, true},
        {"stuck at a step it walks", 0.5f, 0.4f, true, 0.0f, 2.0f, false},
        {"standing still at a small step", 0.5f, 0.6f, false, 0.0f, 2.0f, false},
        {"moving freely at a small step", 0.5f, 0.6f, true, 0.01f, 2.0f, false},
    };
    for (const auto& c : cases) {
        const HeightSampler ground = [c](float x, float) { return x >= c.stepAt ? c.stepHeight : 0.0f; };
        const JumpProbe probe{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, c.wasMoving, c.movedSq, c.jumpHeight};
        EXPECT_EQ(ShouldJump(ground, probe), c.jumps) << c.name;
    }
}

TEST(JumpCheckTest, StuckBotJumpsAStepOnlyWhenItsJumpClearsIt) {
    // The rise starts beyond the near probes' reach of a lip, so only the one-unit probe sees it.
    const HeightSampler ground = [](float x, float) { return x >= 0.5f && x < 3.0f ? 0.6f : 0.0f; };
    JumpProbe probe{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, true, 0.0f, 0.61f};
    EXPECT_TRUE(ShouldJump(ground, probe));
    // A jump exactly as high as the 0.6 step does not clear it; the comparison is strict.
    probe.jumpHeight = 0.6f;
    EXPECT_FALSE(ShouldJump(ground, probe));
}

// The range is passed squared: 100 means 10 units, with 10 itself still in sight and 10.01 not. A
// point exactly to the side is seen, one slightly behind is not.
TEST(SightTest, PointsAheadWithinRange) {
    const Vec3 at = {0.0f, 0.0f, 0.0f}, facing = {1.0f, 0.0f, 0.0f};
    EXPECT_TRUE(CanSeePoint(at, facing, {10.0f, 0.0f, 0.0f}, 100.0f));
    EXPECT_FALSE(CanSeePoint(at, facing, {10.01f, 0.0f, 0.0f}, 100.0f));
    EXPECT_TRUE(CanSeePoint(at, facing, {0.0f, 5.0f, 0.0f}, 100.0f));
    EXPECT_FALSE(CanSeePoint(at, facing, {-0.01f, 5.0f, 0.0f}, 100.0f));
}

const DodgeSoldier Bot = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false};

ShotInFlight Rocket(float x, float y = 0.0f) {
    // Static, so the address that identifies the shot stays valid after the return and is the same
    // for each rocket made here.
    static const int token = 0;
    return {&token, {x, y, 0.0f}, {-1.0f, 0.0f, 0.0f}, false, true};
}

TEST(ShotDodgeTest, WaitsFourStepsForAnIncomingRocketThenSideSteps) {
    const ShotInFlight rocket = Rocket(40.0f, 1.0f);
    DodgeState state;
    Vec3 direction = {1.0f, 0.0f, 0.0f};
    EXPECT_EQ(AvoidShots(Bot, &rocket, 1, state, direction).size(), 1u);  // its side hears of it
    EXPECT_EQ(state.watched, rocket.shot);
    for (int step = 1; step <= 4; ++step) {
        AvoidShots(Bot, &rocket, 1, state, direction);
        EXPECT_EQ(state.dodgeWait, step);
        EXPECT_FALSE(state.avoiding);
    }
    // The sixth call in all: the first starts the watch, the next four count dodgeWait from 1 to
    // 4, and this one acts.
    AvoidShots(Bot, &rocket, 1, state, direction);
    EXPECT_TRUE(state.avoiding);
    // it steps to the side away from the rocket's line
    EXPECT_FLOAT_EQ(direction.x, 0.0f);
    EXPECT_LT(direction.y, 0.0f);
}

TEST(ShotDodgeTest, RunsStraightAwayFromAWatchedShotWithinFifteen) {
    ShotInFlight rocket = Rocket(40.0f);
    DodgeState state;
    Vec3 direction = {1.0f, 0.0f, 0.0f};
    AvoidShots(Bot, &rocket, 1, state, direction);
    // Only the position changes. The shot pointer still matches state.watched, so the rocket is
    // answered although it is now behind the bot.
    rocket.position = {-10.0f, 0.0f, 0.0f};  // passed it, now behind
    AvoidShots(Bot, &rocket, 1, state, direction);
    EXPECT_TRUE(state.avoiding);
    // The direction is bot minus shot, 0 - (-10) = 10, left unnormalised.
    EXPECT_FLOAT_EQ(direction.x, 10.0f);
}

// An expected direction of {1, 0, 0} means the bot's own course was left alone. The resting
// grenade is fled on the first call, without the four-step wait, towards (0, 0) - (20, 5) = (-20,
// -5). At (20, 21) the sideways offset exceeds the forward one, which puts it past 45 degrees.
TEST(ShotDodgeTest, WhichShotsItWatches) {
    const struct {
        const char* name;
        ShotInFlight shot;
        bool inContact;
        bool watched, avoiding, reported;
        Vec3 direction;
    } cases[] = {
        {"grenade at rest ahead",
         {&Bot, {20.0f, 5.0f, 0.0f}, {0, 0, 1}, true, true},
         false,
         true,
         true,
         false,
         {-20.0f, -5.0f, 0.0f}},
        {"grenade outside 45 degrees",
         {&Bot, {20.0f, 21.0f, 0.0f}, {0, 0, 1}, true, true},
         false,
         false,
         false,
         false,
         {1, 0, 0}},
        {"grenade beyond 50",
         {&Bot, {51.0f, 0.0f, 0.0f}, {0, 0, 1}, true, true},
         false,
         false,
         false,
         false,
         {1, 0, 0}},
        {"rocket passing by",
         {&Bot, {30.0f, 0.0f, 0.0f}, {0, 1, 0}, false, true},
         false,
         false,
         false,
         false,
         {1, 0, 0}},
        {"friendly rocket",
         {&Bot, {30.0f, 0.0f, 0.0f}, {-1, 0, 0}, false, false},
         false,
         true,
         false,
         false,
         {1, 0, 0}},
        {"rocket while in contact",
         {&Bot, {30.0f, 0.0f, 0.0f}, {-1, 0, 0}, false, true},
         true,
         true,
         false,
         false,
         {1, 0, 0}},
    };
    for (const auto& c : cases) {
        // A fresh state for each row, or a shot watched in one would carry over into the next.
        DodgeState state;
        Vec3 direction = {1.0f, 0.0f, 0.0f};
        const DodgeSoldier bot = {Bot.position, Bot.facing, c.inContact};
        const auto reports = AvoidShots(bot, &c.shot, 1, state, direction);
        EXPECT_EQ(state.watched != nullptr, c.watched) << c.name;
        EXPECT_EQ(state.avoiding, c.avoiding) << c.name;
        EXPECT_EQ(!reports.empty(), c.reported) << c.name;
        EXPECT_TRUE(Vec3::NearlyEqual(direction, c.direction, 1e-5f)) << c.name;
    }
}

// The settle factor multiplies the error, 0.01 x 0.48 = 0.0048, so a skill of 1 steadies the aim
// faster than a skill of 0. Either flag being false, or a facing value of 0.99 instead of 0.995,
// puts the error back to RestingAimError.
TEST(AimNoiseTest, ErrorSettlesBySkillWhileFiringAtAFacedTarget) {
    EXPECT_FLOAT_EQ(AimSettle(1.0f), 0.48f);
    EXPECT_FLOAT_EQ(AimSettle(0.0f), 0.98f);
    EXPECT_FLOAT_EQ(NextAimError(0.01f, true, true, 0.995f, 0.48f), 0.0048f);
    EXPECT_FLOAT_EQ(NextAimError(0.01f, true, true, 0.99f, 0.48f), RestingAimError);
    EXPECT_FLOAT_EQ(NextAimError(0.01f, false, true, 1.0f, 0.48f), RestingAimError);
    EXPECT_FLOAT_EQ(NextAimError(0.01f, true, false, 1.0f, 0.48f), RestingAimError);
}

TEST(AimNoiseTest, SpreadGrowsWithTheError) {
    // The fixed seed makes the 200 shots repeatable, which the lower bound on the widest one
    // relies on.
    SeedGameRandom(7);
    const Vec3 aim = {100.0f, 0.0f, 0.0f};
    EXPECT_TRUE(Vec3::NearlyEqual(NoisyAim(aim, 0.0f), {1.0f, 0.0f, 0.0f}, 1e-6f));
    float widest = 0.0f;
    for (int shot = 0; shot < 200; ++shot) {
        const Vec3 noisy = NoisyAim(aim, 0.001f);
        EXPECT_NEAR(noisy.Length(), 1.0f, 1e-5f);
        widest = std::fmax(widest, std::fabs(noisy.y));
    }
    // each component moves by at most 100 x 0.001 x 100 = 10 against at least 90 along the aim
    EXPECT_GT(widest, 0.02f);
    // The sideways share is at most 10 / 90, about 0.111, just under this bound.
    EXPECT_LT(widest, 0.12f);
}

}  // namespace
