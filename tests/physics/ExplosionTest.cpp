/*
 * Checks explosions from the single formulas up to whole chains. The first two tests call the
 * fall-off, object damage and knock functions directly with worked numbers. The others set off
 * blasts in the fixture's world and look at health, team counts, loose scrap and grenades.
 * Recorded services show the effects that a chain spawns, while the last test goes through the
 * default services to reach the same physics.
 */
#include "physics/Explosion.h"
#include "tests/physics/PlayFixture.h"
#include "tests/units/RecordingServices.h"
#include "units/UnitServices.h"
#include "world/GenericObject.h"

#include <cmath>
#include <numeric>

namespace {

// An empty list sums to zero, which is what a body outside the blast is compared with.
Vec3 Sum(const std::list<Vec3>& entries) { return std::accumulate(entries.begin(), entries.end(), Vec3{0, 0, 0}); }

TEST(ExplosionShareTest, DamageFallsOffExponentiallyAndObjectsTakeRoundedPoints) {
    const struct {
        float damage;
        float distance;
        // The share is e to the power of minus distance over radius: with radius 4, distance 4
        // gives e^-1 = 0.368 and distance 2 gives e^-0.5 = 0.607.
        float share;
        // Damage times share, rounded to the nearest whole point: 36.8 becomes 37, 60.7 becomes
        // 61, and 0.37 becomes 0.
        int objectLoss;
    } cases[] = {
        {100.0f, 0.0f, 1.0f, 100},       {100.0f, 4.0f, 0.36787945f, 37},
        {100.0f, 2.0f, 0.60653067f, 61}, {1.0f, 4.0f, 0.36787945f, 0},  // rounds down to nothing at the edge
        {2.0f, 0.0f, 1.0f, 2},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.share, ExplosionFallOff(c.distance, ExplosionRadius), 1e-6f) << c.distance;
        GenericObject object(nullptr);
        // True is expected even in the row where the loss rounds to 0, so the result tells that
        // the object was in reach, not that it lost health.
        EXPECT_TRUE(ExplosionDamagesGeneric({{0, 0, 0}, ExplosionRadius}, c.damage, object, {c.distance, 0, 0}));
        EXPECT_EQ(1000.0f - static_cast<float>(c.objectLoss), object.health) << c.damage << " at " << c.distance;
    }
}

TEST(ExplosionShareTest, KnocksPushUpwardAndAwayByReachAndShare) {
    const struct {
        const char* name;
        Vec3 item;
        // The length is reach times 2 times share, where reach is the radius less the distance: 4
        // at the centre, 2 at distance 2, and none at 5. The direction is the offset plus one unit
        // up, so {2, 0, 0} becomes {2, 0, 1}. For an item one unit straight below, that sum is
        // zero, and straight up is expected instead.
        Vec3 impulse;  // damage 10, radius 4
    } cases[] = {
        {"at the centre: straight up, full reach", {0, 0, 0}, {0, 0, 4.0f * 2.0f}},
        {"beside it: tilted up, half reach", {2, 0, 0}, Vec3{2, 0, 1}.Normalized() * (2.0f * 2.0f * 0.60653067f)},
        {"outside: no reach", {5, 0, 0}, {0, 0, 0}},
        {"straight below at unit distance: up, not NaN", {0, 0, -1}, {0, 0, 3.0f * 2.0f * 0.7788008f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RigidBody body;
        // Starts at rest to show that a knock wakes the body, even in the row where it gets no
        // push.
        body.resting = 1;
        ExplosionKnocks({{0, 0, 0}, ExplosionRadius}, 10.0f, body, {c.item, 0.1f}, c.item);
        EXPECT_EQ(0, body.resting);
        EXPECT_TRUE(Vec3::NearlyEqual(c.impulse, Sum(body.impulses), 1e-5f));
        EXPECT_TRUE(std::isfinite(Sum(body.angularImpulses).z));
    }
}

TEST_F(PlayTest, AKillingExplosionCountsByTeamsAndTheDeadFallApart) {
    const struct {
        const char* name;
        int attackerTeam;  // -1: no attacker
        float damage;
        // A death by one's own side counts as a suicide and not as a death; without an attacker
        // nothing is counted, though the victim still dies.
        int suicides0, kills1, deaths0;
    } cases[] = {
        {"own team", 0, 1000.0f, 1, 0, 0},
        {"other team", 1, 1000.0f, 0, 1, 1},
        {"no attacker", -1, 1000.0f, 0, 0, 0},
        {"survived", 1, 10.0f, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.Clear();
        // The counts live in this object, so each case needs a new one; otherwise kills from
        // earlier rows would add up.
        delete world.teamStats;
        world.teamStats = new TeamStats;
        Soldier* victim = AddSoldier(0, {0, 0, 0});
        // Fifty units away, far outside the radius, so the attacker's own health must stay full.
        Soldier* attacker = c.attackerTeam >= 0 ? AddSoldier(c.attackerTeam, {50, 0, 0}) : nullptr;
        world.physics.Explode({{0, 0, 1.4f}, ExplosionRadius}, c.damage, attacker);
        EXPECT_EQ(c.suicides0, world.GetSuicides(0));
        EXPECT_EQ(c.kills1, world.GetKills(1));
        EXPECT_EQ(c.deaths0, world.GetDeaths(0));
        const bool dead = victim->health <= 0.0f;
        EXPECT_EQ(c.damage > SoldierHealth, dead);
        EXPECT_EQ(dead ? 11u : 0u, world.looseScrap.size());
        if (attacker) {
            EXPECT_EQ(SoldierHealth, attacker->health);
        }
    }
}

TEST_F(PlayTest, TwoGrenadesSideBySideGoOffInAChainAndAFarOneIsOnlyPushed) {
    RecordingServices services;
    AddGrenade({0, 0, 0});
    AddGrenade({0.2f, 0, 0});
    GrenadePickup* far = AddGrenade({3, 0, 0});
    Soldier* soldier = AddSoldier(0, {0, 30, 0});
    // The far grenade is 3.2 from this blast and 3 and 2.8 from the chained ones, each within the
    // radius of 4. The soldier, 30 away, is only the attacker.
    world.physics.Explode({{-0.2f, 0, 0}, ExplosionRadius}, 10.0f, soldier);
    // Three blasts but two effects: only the grenades that go off spawn one, in the order the
    // chain reaches them.
    ASSERT_EQ(2u, services.spawned.size());
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(ExplosionEffectKind, services.spawned[i].kind);
        EXPECT_TRUE(Vec3::NearlyEqual({0.2f * static_cast<float>(i), 0, 0}, services.spawned[i].position, 1e-6f));
    }
    ASSERT_EQ(1u, world.droppedGrenades.size());
    EXPECT_EQ(far, world.droppedGrenades.front());
    // The first blast and both chained ones pushed it, the chained ones with the grenades' damage.
    EXPECT_EQ(3u, far->body.impulses.size());
    // Each blast lies at a smaller x than the far grenade, so the pushes add up towards +x.
    EXPECT_GT(Sum(far->body.impulses).x, 0.0f);
}

TEST_F(PlayTest, TheDefaultServicesExplodeThroughTheWorldsPhysics) {
    Soldier* victim = AddSoldier(0, {0, 0, 0});
    GetUnitServices().Explode(&world, {0, 0, 1.4f}, ExplosionRadius, 30.0f, nullptr);
    EXPECT_LT(victim->health, SoldierHealth);
    // Fall-off can only lower the damage, so the loss is at most the full 30, with a little room
    // for rounding.
    EXPECT_GT(victim->health, SoldierHealth - 30.0f - 1e-3f);
}

}  // namespace
