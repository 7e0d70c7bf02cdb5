/*
 * Tests two bot decisions as plain functions of a situation: where to aim and whether firing is
 * allowed, and who reacts when a bot is hit. Both tables start from a baseline built by a helper,
 * let a small function change a few fields for the case, and compare the returned choice. No world
 * or soldier objects are needed, because the situation structs carry the whole input.
 */
#include "units/ai/AimPoint.h"
#include "units/ai/BotTables.h"
#include "units/ai/HitAlert.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A target 20 ahead whose body point sits 1 above its feet, standing on ground at 0; the bot's own
// body point sits 1 above its feet at the origin.
AimSight TargetAhead() { return {{0, 0, 0}, {0, 0, 1}, {20, 0, 2}, {20, 0, 3}, true, true, 0.0f, 0.0f}; }

TEST(AimPointTest, WhereEachWeaponAimsAndWhetherItMayFire) {
    const struct {
        const char* name;
        int kind;
        void (*arrange)(AimSight&);
        Vec3 aim;
        bool inRange;
    } cases[] = {
        {"machine gun at the body", MachineGunKind, [](AimSight&) {}, {20, 0, 3}, true},
        {"flame thrower out of reach", FlameThrowerKind, [](AimSight&) {}, {20, 0, 3}, false},
        {"rocket at a standing target", RocketLauncherKind, [](AimSight&) {}, {20, 0, 2}, true},
        {"rocket at a falling target from the ground",
         RocketLauncherKind,
         [](AimSight& s) {
             s.targetTouching = false;
             s.targetFallVelocity = -1.0f;
         },
         {20, 0, 2},
         true},
        {"rocket waits while the target rises",
         RocketLauncherKind,
         [](AimSight& s) {
             s.targetTouching = false;
             // A positive fall velocity means rising. The aim point stays the same as for a
             // falling target, and only the permission to fire is withheld.
             s.targetFallVelocity = 1.0f;
         },
         {20, 0, 2},
         false},
        {"rocket from the air goes for the feet",
         RocketLauncherKind,
         [](AimSight& s) {
             s.targetTouching = false;
             // With both off the ground, the aim drops from height 2 to 0.
             s.shooterSecondContact = false;
         },
         {20, 0, 0},
         true},
        {"unarmed reaches a body 2 ahead at the height of its own",
         NoWeaponKind,
         [](AimSight& s) {
             // Exactly 2 from the bot's own body point at height 1, so the limit itself still
             // counts as within reach.
             s.targetBodyPoint = {2, 0, 1};
         },
         {2, 0, 1},
         true},
        {"unarmed beyond 2",
         NoWeaponKind,
         [](AimSight& s) {
             s.targetBodyPoint = {2.01f, 0, 1};
         },
         {2.01f, 0, 1},
         false},
        {"unarmed does not reach a body 2 ahead and 1 above its own",
         NoWeaponKind,
         [](AimSight& s) {
             // The reach is measured in all three dimensions: 2 ahead and 1 up is about 2.24,
             // which is more than 2.
             s.targetBodyPoint = {2, 0, 2};
         },
         {2, 0, 2},
         false},
    };
    for (const auto& c : cases) {
        AimSight sight = TargetAhead();
        c.arrange(sight);
        const AimChoice choice = ChooseAim(c.kind, sight);
        EXPECT_TRUE(Vec3::NearlyEqual(choice.aim, c.aim, 1e-5f)) << c.name;
        EXPECT_EQ(choice.inRange, c.inRange) << c.name;
    }
    // Both second vectors have unit length, so the dot products are 0.96 and 0.95, and the limit
    // for a good enough aim lies between them.
    EXPECT_TRUE(AimedWellEnough({1, 0, 0}, {0.96f, 0.28f, 0}));
    EXPECT_FALSE(AimedWellEnough({1, 0, 0}, {0.95f, 0.3122f, 0}));
}

// The shot flew from {9, 3, 0} to {5, 0, 0}. The way back is {4, 3, 0} with length 5, which gives
// the danger direction {0.8, 0.6, 0} expected below.
HitSituation Hit() { return {100.0f, false, false, false, true, {5, 0, 0}, {9, 3, 0}}; }

TEST(HitAlertTest, WhoTurnsTowardsTheShooter) {
    const struct {
        const char* name;
        void (*arrange)(HitSituation&);
        AlertReach alert;
        bool underFire, wounded;
    } cases[] = {
        {"squad not fighting yet", [](HitSituation&) {}, AlertReach::WholeSquad, true, false},
        {"friendly fire", [](HitSituation& h) { h.hostileShooter = false; }, AlertReach::WholeSquad, false, false},
        {"squad in contact", [](HitSituation& h) { h.squadInContact = true; }, AlertReach::Itself, false, false},
        {"busy in a duel",
         [](HitSituation& h) {
             h.squadInContact = true;
             h.inDuel = true;
         },
         AlertReach::Nobody, false, false},
        {"already alerted and weak",
         [](HitSituation& h) {
             // The wound is reported although nobody is alerted, so the two results must be worked
             // out independently.
             h.alerted = true;
             h.health = 24.9f;
         },
         AlertReach::Nobody, false, true},
        {"at 25 not yet wounded", [](HitSituation& h) { h.health = 25.0f; }, AlertReach::WholeSquad, true, false},
    };
    for (const auto& c : cases) {
        HitSituation hit = Hit();
        c.arrange(hit);
        const HitReaction reaction = ReactToHit(hit);
        EXPECT_EQ(reaction.alert, c.alert) << c.name;
        EXPECT_EQ(reaction.squadUnderFire, c.underFire) << c.name;
        EXPECT_EQ(reaction.wounded, c.wounded) << c.name;
        // When nobody is to turn, the direction has no use and is not checked.
        if (reaction.alert != AlertReach::Nobody) {
            EXPECT_TRUE(Vec3::NearlyEqual(reaction.dangerDirection, {0.8f, 0.6f, 0.0f}, 1e-6f)) << c.name;
        }
    }
    HitSituation still = Hit();
    // A shot that has not moved gives a zero vector, and dividing it by its length would yield a
    // direction that is not a number.
    still.shotPreviousPosition = still.shotPosition;
    EXPECT_TRUE(std::isfinite(ReactToHit(still).dangerDirection.x));
}

}  // namespace
