/*
 * Tests one decision of a bot that fights without cover: whether it walks, in which direction, and
 * whether it sets a waypoint. Each test builds a situation with Facing, overrides the fields it is
 * about and passes it to EngageWithoutCover together with a state. The call reads and updates that
 * state, so its flags carry over into the next call. Tests therefore use a fresh state for each
 * case, preset a flag, or reuse one state across calls on purpose.
 */
#include "units/ai/EngageMove.h"

#include <gtest/gtest.h>

namespace {

// The bot stands at the origin with its target on the +x axis, so a positive x in a step leads
// towards the target and a negative one away from it.
EngageSituation Facing(float distance, int kind, int targetKind) {
    EngageSituation s{};
    s.position = {0.0f, 0.0f, 0.0f};
    s.targetPosition = {distance, 0.0f, 0.0f};
    s.distances = EngageDistancesFor(kind, targetKind);
    s.health = 100.0f;
    s.skill = 1.0f;
    return s;
}

TEST(EngageMoveTest, WalksToThePreferredDistanceOutsideTheBandAndHoldsInside) {
    const struct {
        int kind, targetKind;
        float distance;
        bool moving;
        // This is the target's x less the preferred distance. For two machine guns that distance
        // is 15, so a target at 30 gives 15 and one at 3 gives -12, a walk backwards.
        float walkTo;  // x of the point it walks to
    } cases[] = {
        {MachineGunKind, MachineGunKind, 30.0f, true, 15.0f},
        {MachineGunKind, MachineGunKind, 10.0f, false, 0.0f},
        {MachineGunKind, MachineGunKind, 3.0f, true, -12.0f},
        // a flame thrower keeps 4 to 10 from a swordsman and closes to 7
        {FlameThrowerKind, NoWeaponKind, 12.0f, true, 5.0f},
        {FlameThrowerKind, NoWeaponKind, 3.5f, true, -3.5f},
        {FlameThrowerKind, NoWeaponKind, 4.0f, false, 0.0f},
        {FlameThrowerKind, MachineGunKind, 3.5f, false, 0.0f},
        {GrenadeLauncherKind, FlameThrowerKind, 7.0f, true, -4.5f},
        {RocketLauncherKind, MachineGunKind, 31.0f, true, 24.0f},
        {FlagKind, MachineGunKind, 5.0f, true, 5.0f},
    };
    for (const auto& c : cases) {
        EngageState state;
        const EngageStep step = EngageWithoutCover(Facing(c.distance, c.kind, c.targetKind), state);
        EXPECT_EQ(step.moving, c.moving) << c.kind << " at " << c.distance;
        // The flag is set for backing off too, as in the cases that walk to a negative x.
        EXPECT_EQ(state.closingIn, c.moving);
        if (c.moving) {
            // The direction is the whole offset to the point, not a unit vector; from the origin
            // it equals the point's x.
            EXPECT_NEAR(step.direction.x, c.walkTo, 1e-4f);
        }
    }
}

TEST(EngageMoveTest, ClosingInGoesOnInsideTheBandUntilNearThePreferredPoint) {
    EngageState state;
    // Preset because the distances below lie inside the band, where a bot with a fresh state would
    // hold.
    state.closingIn = true;
    EngageStep step = EngageWithoutCover(Facing(19.0f, MachineGunKind, MachineGunKind), state);
    EXPECT_TRUE(step.moving);
    EXPECT_NEAR(step.direction.x, 4.0f, 1e-4f);
    EXPECT_TRUE(state.closingIn);
    // Needs the flag left set by the call before. The bot is now 1.5 from the preferred distance
    // of 15, near enough to stop; at 19 it still had 4 to go.
    step = EngageWithoutCover(Facing(16.5f, MachineGunKind, MachineGunKind), state);
    EXPECT_FALSE(step.moving);
    EXPECT_FALSE(state.closingIn);
}

TEST(EngageMoveTest, GuardingBotFightsFromTheEdgeOfItsArea) {
    const struct {
        float x, goalRadius;
        bool avoiding, moving, closingIn;
        // The x of the expected waypoint: the area's edge at 5 when the bot walks there, its own x
        // when it stays. With radius 16 the preferred point, 30 - 15 = 15, lies inside the area,
        // so the bot closes in as usual and sets no waypoint.
        float walkTo;
    } cases[] = {
        {0.0f, 5.0f, false, true, false, 5.0f}, {4.5f, 5.0f, false, false, false, 4.5f},
        {3.0f, 5.0f, false, true, false, 5.0f}, {3.0f, 5.0f, true, false, false, 3.0f},
        {0.0f, 16.0f, false, true, true, 0.0f},
    };
    for (const auto& c : cases) {
        EngageSituation s = Facing(30.0f, MachineGunKind, MachineGunKind);
        // The height of 2 shows that the waypoint, expected at z = 0, does not take over the bot's
        // own height.
        s.position = {c.x, 0.0f, 2.0f};
        s.guardsGoal = true;
        s.goalRadius = c.goalRadius;
        s.avoiding = c.avoiding;
        EngageState state;
        const EngageStep step = EngageWithoutCover(s, state);
        EXPECT_EQ(step.moving, c.moving) << c.x << " in " << c.goalRadius;
        EXPECT_EQ(state.closingIn, c.closingIn);
        EXPECT_EQ(step.setsWaypoint, !c.closingIn);
        if (step.setsWaypoint) {
            EXPECT_TRUE(Vec3::NearlyEqual(step.waypoint, {c.walkTo, 0.0f, 0.0f}, 1e-5f)) << c.x;
        }
    }
}

// A bare-handed bot standing on the edge of its area of radius 30 goes for a target just past the
// edge, which it could not reach from there; one farther out it awaits on the edge.
TEST(EngageMoveTest, GuardingBotFightsATargetJustPastItsEdgeAtCloseQuarters) {
    const struct {
        float targetX;
        bool moving, closingIn;
    } cases[] = {{31.6f, true, true}, {33.0f, false, false}};
    for (const auto& c : cases) {
        EngageSituation s = Facing(c.targetX, NoWeaponKind, MachineGunKind);
        s.position = {30.0f, 0.0f, 0.0f};
        s.guardsGoal = true;
        s.goalRadius = 30.0f;
        EngageState state;
        const EngageStep step = EngageWithoutCover(s, state);
        EXPECT_EQ(step.moving, c.moving) << c.targetX;
        EXPECT_EQ(state.closingIn, c.closingIn) << c.targetX;
        if (c.closingIn) {
            // The bot starts at x = 30 and stops 0.75 short of the target: 31.6 - 0.75 - 30 =
            // 0.85, which takes it outside its radius.
            EXPECT_NEAR(step.direction.x, c.targetX - 0.75f - 30.0f, 1e-4f);
        }
    }
}

TEST(EngageMoveTest, WoundedBotBacksOffWithinAHundredAndStopsBeyond) {
    const struct {
        float distance, health;
        bool hasCover, moving, stillWounded;
        float dx;
    } cases[] = {
        {50.0f, 20.0f, false, true, true, -1.0f},
        {101.0f, 20.0f, false, false, true, 0.0f},
        {50.0f, 20.0f, true, false, true, 0.0f},
        // healed: back to the band logic, walking in to 15
        {50.0f, 61.0f, false, true, false, 35.0f},
    };
    for (const auto& c : cases) {
        EngageState state;
        // The flag outlasts the call and is cleared only by enough health: 20 keeps it, 61 drops
        // it.
        state.wounded = true;
        EngageSituation s = Facing(c.distance, MachineGunKind, MachineGunKind);
        s.health = c.health;
        s.hasCover = c.hasCover;
        const EngageStep step = EngageWithoutCover(s, state);
        EXPECT_EQ(step.moving, c.moving) << c.distance;
        EXPECT_EQ(state.wounded, c.stillWounded);
        // Checked for standing bots too, whose direction must be zero. The retreat is a step of
        // length 1, while the healed bot gets the full offset, 50 - 15 = 35.
        EXPECT_NEAR(step.direction.x, c.dx, 1e-4f);
    }
}

TEST(EngageMoveTest, SkilledBotFlanksATargetBehindCoverOnlyFromTheFarSide) {
    EngageSituation s = Facing(10.0f, MachineGunKind, MachineGunKind);
    s.targetHasCover = true;
    s.targetCoverPoint = {12.0f, 0.0f, 0.0f};  // the target stands between cover and bot
    EngageState state;
    // At 10 the band logic holds still, so any movement in this test comes from flanking.
    EXPECT_FALSE(EngageWithoutCover(s, state).moving);
    s.targetCoverPoint = {5.0f, 0.0f, 0.0f};
    s.targetPosition = {10.0f, 1.0f, 0.0f};
    const EngageStep step = EngageWithoutCover(s, state);
    ASSERT_TRUE(step.moving);
    // The sidestep is square to the line from bot to cover, which runs along x, and not to the
    // slightly tilted line to the target.
    EXPECT_FLOAT_EQ(step.direction.x, 0.0f);
    EXPECT_GT(step.direction.y, 0.0f);  // round the side the target leans to
    // Only the skill changes, so the bot holds because 0.29 is too low to flank.
    s.skill = 0.29f;
    EXPECT_FALSE(EngageWithoutCover(s, state).moving);
}

}  // namespace
