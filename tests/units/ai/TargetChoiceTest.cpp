/*
 * Checks how a bot rates an enemy and which one it takes, on plain structs without a world. A
 * squared distance falls into a band, the band and the two weapon kinds give points, low health
 * adds to them, and modifiers multiply the sum. ChooseBestTarget then compares such scores over a
 * list and answers with an index or -1. The expected scores are worked by hand, so a changed table
 * or factor must be followed here.
 */
#include "units/ai/BotTables.h"
#include "units/ai/TargetScore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Distances are squared: band 1 starts at 4 units and ends just short of 10.
TEST(RangeBandTest, BandEdgesBelongToTheFartherBand) {
    const struct {
        float distanceSq;
        int band;
    } cases[] = {{0.0f, 0},   {15.99f, 0}, {16.0f, 1},   {99.9f, 1},   {100.0f, 2},
                 {524.9f, 2}, {525.0f, 3}, {2499.0f, 3}, {2500.0f, 4}, {1.0e6f, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(RangeBand(c.distanceSq), c.band) << c.distanceSq;
    }
}

TEST(FiringRangeTest, ByWeaponKind) {
    const float expected[] = {9, 2500, 1600, 225, 4, 900, 10000, 10000};
    for (int kind = 0; kind < 8; ++kind) {
        EXPECT_EQ(FiringRangeSq(kind), expected[kind]) << kind;
    }
}

// The values follow the order of TargetCandidate's fields. The enemy is seen and its modifiers are
// off, so its score is the bare sum.
TargetCandidate Enemy(float distanceSq, int weaponKind, float health = 100.0f) {
    return {distanceSq, health, weaponKind, true, false, false, 0.0f, false};
}

const TargetChooser MachineGunner = {MachineGunKind, false, 10000.0f};

TEST(TargetScoreTest, SumsBothWeaponsAtTheDistanceAndWeakness) {
    const struct {
        TargetChooser chooser;
        TargetCandidate enemy;
        float score;
    } cases[] = {
        // 10 - 10 + machine gun 6 + rocket 5 in band 2
        {MachineGunner, Enemy(200.0f, RocketLauncherKind), 11.0f},
        // unarmed chooser counts 5, unarmed enemy 10, whatever the band
        {{NoWeapon, false, 10000.0f}, Enemy(3000.0f, NoWeapon, 50.0f), 20.0f},
        // flame thrower against sword up close, half-dead enemy: 10 - 5 + 10 + 7
        {{FlameThrowerKind, false, 10000.0f}, Enemy(4.0f, SwordKind, 50.0f), 22.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(TargetScore(c.chooser, c.enemy), c.score);
    }
}

TEST(TargetScoreTest, ModifiersMultiply) {
    TargetCandidate enemy = Enemy(200.0f, RocketLauncherKind);  // base 11
    enemy.isCurrentTarget = true;
    EXPECT_FLOAT_EQ(TargetScore(MachineGunner, enemy), 11.0f * 1.15f);
    enemy.isCurrentTarget = false;
    enemy.targetsChooser = true;
    enemy.facingDot = 0.8f;
    EXPECT_FLOAT_EQ(TargetScore(MachineGunner, enemy), 22.0f);
    EXPECT_FLOAT_EQ(TargetScore({MachineGunKind, true, 10000.0f}, enemy), 44.0f);
    // The facing must exceed 0.75: 0.8 gave 44, the edge itself gives 22. The fields set above
    // stay set for the steps below.
    enemy.facingDot = 0.75f;
    EXPECT_FLOAT_EQ(TargetScore({MachineGunKind, true, 10000.0f}, enemy), 22.0f);
    enemy.regrouping = true;
    EXPECT_FLOAT_EQ(TargetScore(MachineGunner, enemy), 5.5f);
}

// The weak enemy scores 10 - 1 + 6 + 5 = 20, the strong one 11. The unseen one would win with
// 20.9, and 10001 lies just past the chooser's 10000.
TEST(ChooseTargetTest, PicksTheBestSeenEnemyInSightAndKeepsTheFirstOfATie) {
    const TargetCandidate weak = Enemy(200.0f, RocketLauncherKind, 10.0f);
    TargetCandidate unseenWeaker = Enemy(200.0f, RocketLauncherKind, 1.0f);
    unseenWeaker.seen = false;
    const TargetCandidate outOfSight = Enemy(10001.0f, NoWeapon, 1.0f);
    const TargetCandidate strong = Enemy(200.0f, RocketLauncherKind, 100.0f);
    const struct {
        std::vector<TargetCandidate> enemies;
        int chosen;
    } cases[] = {
        {{strong, weak}, 1},       {{weak, strong, weak}, 0},        {{strong, unseenWeaker}, 0},
        {{outOfSight, strong}, 1}, {{unseenWeaker, outOfSight}, -1}, {{}, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseBestTarget(MachineGunner, c.enemies.data(), c.enemies.size()), c.chosen);
    }
    // A score of zero never makes a target: two swordsmen far apart score 10 - 10 + 0 + 0.
    const TargetCandidate farSwordsman = Enemy(3000.0f, SwordKind, 100.0f);
    EXPECT_EQ(ChooseBestTarget({SwordKind, false, 10000.0f}, &farSwordsman, 1), -1);
}

}  // namespace
