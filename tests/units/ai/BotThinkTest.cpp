/*
 * Checks how bots see, take alarm, leave a squad on death and follow their leader. Soldiers are
 * placed first and ai().Init(&world) is called next, before a test reads squads, brain counts or
 * skill. State is then overwritten by hand, so that a single CanSeePoint, TakeDamage or Update
 * call has a known outcome.
 */
#include "tests/world/WorldFixture.h"
#include "units/Projectile.h"
#include "units/Soldier.h"
#include "units/ai/AIManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class BotThinkTest : public WorldTest {
protected:
    Soldier* Place(Vec3 at, int team) { return world.CreateSoldier(0, team, at, 0.0f); }
    AIManager& ai() { return world.ai; }
};

TEST_F(BotThinkTest, SightReachesExactlyTheRangeAndNeverBehind) {
    Soldier* bot = Place({0.0f, 0.0f, 0.0f}, 1);
    ai().Init(&world);
    const float range = std::sqrt(ai().skill.sightRangeSq);
    bot->body.facing = {1.0f, 0.0f, 0.0f};
    struct Case {
        Vec3 point;
        bool seen;
    };
    // The bot looks along +x from the origin. A point at exactly the range is seen, half a unit
    // more is not. At x = 0 a point lies square to the side and still counts as in front, while x
    // = -0.01 is already behind.
    const Case cases[] = {
        {{range, 0.0f, 0.0f}, true},
        {{range + 0.5f, 0.0f, 0.0f}, false},
        {{-0.01f, 5.0f, 0.0f}, false},
        {{0.0f, 5.0f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bot->CanSeePoint(c.point), c.seen) << c.point.x << "," << c.point.y;
    }
}

TEST_F(BotThinkTest, AShotAlertsTheSquadAndOnlyAnEnemyShotPutsItUnderFire) {
    struct Case {
        int shooterTeam;
        bool underFire;
    };
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        Soldier* hit = Place({10.0f, 0.0f, 0.0f}, 1);
        Soldier* mate = Place({10.5f, 0.5f, 0.0f}, 1);
        Soldier* shooter = Place({40.0f, 0.0f, 0.0f}, c.shooterTeam);
        ai().Init(&world);
        ASSERT_EQ(hit->squad, mate->squad);
        Projectile shot;
        shot.owner = shooter;
        // The shot flies from x = 12 to x = 10, so the danger lies towards +x, against its flight.
        // Both members must learn that direction, though only one was hit.
        shot.previousPosition = {12.0f, 0.0f, 1.0f};
        shot.position = {10.0f, 0.0f, 1.0f};
        hit->TakeDamage(hit->body.position, 10.0f, &shot, "All");
        for (Soldier* member : {hit, mate}) {
            EXPECT_TRUE(member->alerted) << c.shooterTeam;
            EXPECT_NEAR(member->dangerDirection.x, 1.0f, 1e-5f) << c.shooterTeam;
        }
        EXPECT_EQ(hit->squad->underFire, c.underFire) << c.shooterTeam;
        // Cleared away so that the next case's Init does not find these three beside its own.
        for (Soldier* soldier : {hit, mate, shooter}) {
            world.RemoveSoldier(soldier);
        }
    }
}

TEST_F(BotThinkTest, ADeadSoldierLeavesItsSquadAndNobodyKeepsAimingAtIt) {
    Soldier* victim = Place({0.0f, 0.0f, 0.0f}, 1);
    Soldier* mate = Place({0.5f, 0.0f, 0.0f}, 1);
    Soldier* hunter = Place({30.0f, 0.0f, 0.0f}, 2);
    ai().Init(&world);
    // Target and sight bits are set by hand, so that the null and 0 expected below can only come
    // from the death.
    hunter->bot.target = victim;
    victim->bot.sightMask = BotState::SeenBit(2) | BotState::KnownBit(2);
    const int bots = ai().brains[1].botCount;
    victim->TakeDamage(victim->body.position, 1000.0f, nullptr, "All");
    EXPECT_EQ(hunter->bot.target, nullptr);
    EXPECT_EQ(victim->squad, nullptr);
    EXPECT_EQ(victim->bot.sightMask, 0u);
    EXPECT_EQ(victim->bot.countdown, 5);
    EXPECT_EQ(ai().brains[1].botCount, bots - 1);
    ASSERT_NE(mate->squad, nullptr);
    EXPECT_EQ(mate->squad->MemberCount(), 1);
}

TEST_F(BotThinkTest, AMemberFarFromItsLeaderRunsToItOnTheSquadTick) {
    Soldier* leader = Place({0.0f, 0.0f, 0.0f}, 1);
    Soldier* member = Place({1.0f, 0.0f, 0.0f}, 1);
    ai().Init(&world);
    ASSERT_EQ(leader->squad, member->squad);
    ASSERT_EQ(leader->squad->leader, leader);
    // Moved after Init, when the two already share a squad. Standing 20 along +y from the leader,
    // the member must run towards -y with no x part.
    member->body.position = {0.0f, 20.0f, 0.0f};
    ai().Update(0.1f);
    EXPECT_TRUE(member->bot.Has(BotState::Moving));
    EXPECT_LT(member->body.moveDirection.y, 0.0f);
    EXPECT_NEAR(member->body.moveDirection.x, 0.0f, 1e-4f);
    EXPECT_FALSE(leader->bot.Has(BotState::Moving));
}

}  // namespace
