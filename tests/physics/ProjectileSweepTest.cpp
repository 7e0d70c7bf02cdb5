/*
 * Puts projectiles across flat ground and lets StepProjectilesOfUnits find and answer the hits;
 * the last test skips the sweep and hands made-up hits to ProjectileHitDispatch. Swept projectiles
 * live in world.projectiles and can go through several steps, while the dispatched ones are
 * locals. The fixture fills the global ProjectileTypes table before anything is fired. Results are
 * read from the projectiles and from the explosions and lights that the services recorded.
 */
#include "physics/ProjectileSweep.h"
#include "core/Random.h"
#include "physics/UnitSteps.h"
#include "tests/physics/PhysicsWorldFixture.h"
#include "tests/units/RecordingServices.h"
#include "tests/world/terrain/SyntheticTerrain.h"
#include "units/ProjectileType.h"
#include "world/Tree.h"

#include <cstdlib>

namespace {

// Flat ground at height 0, projectile kinds that fly unhindered, and recording services.
class ProjectileSweepTest : public PhysicsWorldTest {
protected:
    ProjectileSweepTest() {
        FillTerrain(world.terrain, GridLand(
                                       8, -100.0f, -100.0f, 200.0f, [](float, float) { return 0.0f; },
                                       [](float, float) { return 0.0f; }));
        ProjectileType row;
        row.mass = 1.0f;
        row.restitution = 0.5f;
        ProjectileTypes.assign(8, row);
        // Also sets how slow a grenade must be to come to rest, as its rebound is weighed against
        // one step of gravity.
        world.physics.dt = 0.02f;
    }
    // The type table is global and would leak into the next test. The projectiles go first, while
    // the rows of their kinds still exist.
    ~ProjectileSweepTest() override {
        world.projectiles.Clear();
        ProjectileTypes.clear();
    }

    // A projectile of the kind that moved this frame from 1 above the ground to 1 below it.
    Projectile& ThroughTheGround(int kind, float speed) {
        Projectile* p = world.projectiles.Fire(kind, {0, 0, 1}, {0, 0, -speed}, 25.0f, nullptr);
        // Moved by hand, since Fire leaves it at height 1; a projectile still where it was fired
        // is not swept.
        p->position = {0, 0, -1};
        return *p;
    }

    RecordingServices services;
};

TEST_F(ProjectileSweepTest, TheGroundEndsBulletsAndRocketsAndCatchesShellsAndGrenades) {
    // These references are held while more projectiles are fired and are read after the step, so
    // the pool must neither move its projectiles as it fills nor drop ended ones during the step.
    Projectile& bullet = ThroughTheGround(BulletKind, 100);
    Projectile& rocket = ThroughTheGround(RocketKind, 30);
    Projectile& shell = ThroughTheGround(ShellKind, 30);
    Projectile& grenade = ThroughTheGround(GrenadeKind, 10);
    Projectile& slowGrenade = ThroughTheGround(GrenadeKind, 0.3f);
    Projectile& flame = ThroughTheGround(FlameKind, 10);
    StepProjectilesOfUnits(world.physics);

    EXPECT_FALSE(bullet.alive);
    EXPECT_FALSE(rocket.alive);
    // Only the rocket explodes, with the 25 it was fired with. The assertion stops the test before
    // a missing entry is read.
    ASSERT_EQ(1u, services.explosions.size());
    EXPECT_EQ(4.0f, services.explosions[0].radius);
    EXPECT_EQ(25.0f, services.explosions[0].damage);
    EXPECT_NEAR(0.0f, services.explosions[0].centre.z, 1e-5f);

    EXPECT_TRUE(shell.alive);
    EXPECT_TRUE(shell.fuseActive);
    EXPECT_NEAR(0.0f, shell.position.z, 1e-5f);

    EXPECT_TRUE(grenade.fuseActive);
    EXPECT_FALSE(grenade.atRest);
    EXPECT_FLOAT_EQ(5.0f, grenade.speed);  // reflected, at half speed
    EXPECT_NEAR(1.0f, grenade.direction.z, 1e-5f);
    // Left a hair above the ground. The tolerance is a tenth of that gap, so a grenade placed on
    // the surface itself, like the shell, would fail.
    EXPECT_NEAR(0.0001f, grenade.position.z, 1e-5f);
    EXPECT_TRUE(slowGrenade.atRest);  // 0.15 does not beat one step of gravity
    EXPECT_EQ(0.0f, slowGrenade.speed);

    EXPECT_TRUE(flame.alive);
    EXPECT_FALSE(flame.fuseActive);
    for (Projectile* p : {&bullet, &rocket, &shell, &grenade, &flame}) EXPECT_TRUE(p->swept) << p->kind;

    // The bullet's impact shows inside the view only; the rocket's always.
    const struct {
        int kind;
        Vec3 colour;
    } lights[] = {{BulletKind, {0.2f, 0.2f, 0.0f}}, {RocketKind, {3.0f, 0.0f, 0.0f}}};
    // Lights are matched by order: the bullet was fired before the rocket, so its light comes
    // first.
    ASSERT_EQ(2u, services.lights.size());
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(lights[i].colour.x, services.lights[i].colour.x) << lights[i].kind;
    services.inView = false;
    services.lights.clear();
    ThroughTheGround(BulletKind, 100);
    StepProjectilesOfUnits(world.physics);
    EXPECT_TRUE(services.lights.empty());
}

TEST_F(ProjectileSweepTest, OnlyProjectilesThatMovedAreSwept) {
    Projectile* still = world.projectiles.Fire(RocketKind, {0, 0, 1}, {0, 0, -30}, 1.0f, nullptr);
    // Cleared by hand, so that a sweep would show as the flag turning true.
    still->swept = false;
    Projectile& stuck = ThroughTheGround(ShellKind, 30);
    stuck.fuseActive = true;
    stuck.swept = false;
    StepProjectilesOfUnits(world.physics);
    EXPECT_FALSE(still->swept);
    EXPECT_TRUE(still->alive);
    EXPECT_EQ(-1.0f, stuck.position.z);  // a stuck shell stays where it is

    // An ended projectile does not hit again before it is removed.
    Projectile& rocket = ThroughTheGround(RocketKind, 30);
    // The rocket still lies across the ground in the second step, so answering it again would make
    // two explosions.
    StepProjectilesOfUnits(world.physics);
    StepProjectilesOfUnits(world.physics);
    EXPECT_FALSE(rocket.alive);
    EXPECT_EQ(1u, services.explosions.size());
}

TEST_F(ProjectileSweepTest, HitsAreAnsweredByWhatWasHitAndWhatHitIt) {
    // One tree is the object of every hit below. No row has the kind HitTree, so there the two
    // kinds alone decide the outcome.
    Tree tree;
    const struct {
        int projectileKind;
        int hitKind;
        bool alive;
        bool armed;
    } cases[] = {
        {BulletKind, HitGeneric, false, false},
        {BulletKind, HitVehicle, false, false},
        {BulletKind, HitModelObject, true, false},
        {RocketKind, HitGeneric, false, false},
        {RocketKind, HitWeapon, false, false},
        {ShellKind, HitVehicle, true, true},
        {GrenadeKind, HitGeneric, true, true},
        {FlameKind, HitGeneric, true, false},
        {0, HitGeneric, true, false},
    };
    for (const auto& c : cases) {
        Projectile projectile;
        projectile.kind = c.projectileKind;
        projectile.speed = 10.0f;
        projectile.restitution = 0.5f;
        ProjectileHit nearest{};
        nearest.hit.point = {1, 2, 3};
        nearest.hit.normal = {-1, 0, 0};
        nearest.hit.kind = c.hitKind;
        nearest.hit.object = &tree;
        ProjectileHitDispatch(world.physics, projectile, nearest);
        EXPECT_EQ(c.alive, projectile.alive) << c.projectileKind << " on " << c.hitKind;
        EXPECT_EQ(c.armed, projectile.fuseActive) << c.projectileKind << " on " << c.hitKind;
        // 10 at restitution 0.5 leaves 5. The direction is never set here, so the expected -1
        // rests on a default that points along +x.
        if (c.projectileKind == GrenadeKind && c.armed) {
            EXPECT_FLOAT_EQ(5.0f, projectile.speed);
            EXPECT_FLOAT_EQ(-1.0f, projectile.direction.x);
        }
        // A shell is moved to where it hit: 2 is the y of the hit point.
        if (c.projectileKind == ShellKind) {
            EXPECT_EQ(2.0f, projectile.position.y);
        }
    }

    // One flame in ten sets a tree burning.
    SeedGameRandom(1);
    int burning = 0;
    for (int flame = 0; flame < 1000; ++flame) {
        // Put out before each flame, or one lucky flame would be counted again for all that
        // follow.
        tree.burning = 0;
        Projectile projectile;
        projectile.kind = FlameKind;
        ProjectileHit nearest{};
        nearest.hit.kind = HitTree;
        nearest.hit.object = &tree;
        ProjectileHitDispatch(world.physics, projectile, nearest);
        burning += tree.burning;
    }
    // About 100 of 1000 are expected, with a standard deviation near 9.5, so the band of 40 either
    // way is over four deviations wide and tolerates another seed.
    EXPECT_GT(burning, 60);
    EXPECT_LT(burning, 140);
}

}  // namespace
