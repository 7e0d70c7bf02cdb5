/*
 * Feeds hand-made projectiles and hits straight into ProjectileHitDispatch, and flames into
 * ProjectileBurnsSoldiers, then checks the projectile, the body it met and the recorded
 * explosions. No sweep runs first, so a hit holds just what HitOn puts in it. Two tables take the
 * five projectile kinds against loose items and against a soldier; the other tests look closer at
 * armed shells, killing bullets and flames. The flame tests fill the global ProjectileTypes table
 * before the call and empty it at the end, since it outlives the fixture.
 */
#include "physics/BodyParts.h"
#include "physics/ProjectileSweep.h"
#include "tests/physics/PlayFixture.h"
#include "tests/units/RecordingServices.h"
#include "units/Projectile.h"
#include "units/ProjectileType.h"
#include "units/Weapon.h"

namespace {

// What a projectile does to a soldier or a loose item it meets, and what becomes of it.
class ProjectileBodyHitTest : public PlayTest {
protected:
    static constexpr float ShotSpeed = 10.0f;
    static constexpr float ShotDamage = 30.0f;

    // Flies along +x, straight against the normal that HitOn gives, so a rebound turns it back to
    // -x. It must start alive and unarmed from its defaults, as the flame rows expect to find it
    // unchanged.
    Projectile Shot(int kind, Soldier* owner = nullptr) {
        Projectile projectile;
        projectile.kind = kind;
        projectile.speed = ShotSpeed;
        projectile.direction = {1, 0, 0};
        projectile.restitution = 0.5f;
        projectile.mass = 1.0f;
        projectile.damage = ShotDamage;
        projectile.owner = owner;
        return projectile;
    }

    // The object travels as a bare pointer, so the kind passed here must match its real type;
    // nothing else tells the dispatch what it points to.
    static ProjectileHit HitOn(void* object, int kind, void* part = nullptr) {
        ProjectileHit nearest{};
        nearest.hit.point = {0, 0, 1};
        nearest.hit.normal = {-1, 0, 0};
        nearest.hit.object = object;
        nearest.hit.kind = kind;
        nearest.hit.part = part;
        return nearest;
    }

    // Gathers the explosions of a whole test, so a test that counts them case by case has to clear
    // the list in between.
    RecordingServices services;
};

// Fifteen pairs: each row holds for all three items, so the outcome hangs on the projectile's kind
// and not on what it met.
TEST_F(ProjectileBodyHitTest, EveryProjectileOnEveryLooseItem) {
    const struct {
        int projectileKind;
        bool alive;
        bool armed;
        bool knocked;
        bool exploded;
    } cells[] = {
        {BulletKind, false, false, true, false}, {RocketKind, false, false, false, true},
        {FlameKind, true, false, false, false},  {ShellKind, true, true, true, false},
        {GrenadeKind, true, true, true, false},
    };
    for (int itemKind : {HitGrenade, HitWeapon, HitScrap}) {
        for (const auto& c : cells) {
            SCOPED_TRACE(testing::Message() << "projectile " << c.projectileKind << " on item " << itemKind);
            // Without this the rocket's explosion would still be counted in the flame's cell,
            // which expects none.
            services.explosions.clear();
            RigidBody* body = nullptr;
            void* item = nullptr;
            if (itemKind == HitGrenade) {
                GrenadePickup* grenade = AddGrenade({0, 0, 1});
                body = &grenade->body;
                item = grenade;
            } else if (itemKind == HitWeapon) {
                Weapon* weapon = world.CreateWeapon(1, 0);
                body = &weapon->body;
                item = weapon;
            } else {
                ScrapPiece* piece = world.SpawnScrap(NewBone(), RigidBody{}, nullptr, 0, 0.0f);
                body = &piece->body;
                item = piece;
            }
            // Laid to rest first, so that a resting flag of 0 afterwards proves that the knock
            // woke the body.
            body->resting = 1;
            Projectile projectile = Shot(c.projectileKind);
            ProjectileHitDispatch(world.physics, projectile, HitOn(item, itemKind));
            EXPECT_EQ(c.alive, projectile.alive);
            EXPECT_EQ(c.armed, projectile.fuseActive);
            EXPECT_EQ(c.knocked, !body->impulses.empty());
            EXPECT_EQ(c.knocked, body->resting == 0);
            EXPECT_EQ(c.exploded, services.explosions.size() == 1u);
            if (c.knocked) {
                // Lifted, and pushed along the shot (for the grenade, along its rebound).
                const float along = c.projectileKind == GrenadeKind ? -1.0f : 1.0f;
                // Only the sum is checked, so the dispatch is free to split the knock into several
                // impulses. A grenade flying to +x rebounds to -x: its sum.x is negative, and
                // times -1 it passes the same test as the others.
                Vec3 sum = {0, 0, 0};
                for (Vec3 v : body->impulses) sum = sum + v;
                EXPECT_GT(sum.z, 0.0f);
                EXPECT_GT(sum.x * along, 0.0f);
            }
        }
    }
}

// The fuse is all that differs from the shell row above, where the same shell knocks the grenade.
TEST_F(ProjectileBodyHitTest, ArmedShellsPassItemsBy) {
    GrenadePickup* grenade = AddGrenade({0, 0, 1});
    Projectile shell = Shot(ShellKind);
    shell.fuseActive = true;
    ProjectileHitDispatch(world.physics, shell, HitOn(grenade, HitGrenade));
    EXPECT_TRUE(grenade->body.impulses.empty());
}

// Only the bullet takes health in this call, 30 off SoldierHealth. The rocket ends without doing
// so itself, and the flame leaves the soldier to ProjectileBurnsSoldiers.
TEST_F(ProjectileBodyHitTest, EveryProjectileOnASoldier) {
    const struct {
        int projectileKind;
        bool alive;
        bool armed;
        bool damaged;
        bool stuck;
    } cells[] = {
        {BulletKind, false, false, true, false}, {RocketKind, false, false, false, false},
        {FlameKind, true, false, false, false},  {ShellKind, true, true, false, true},
        {GrenadeKind, true, true, false, false},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.projectileKind);
        // Each row gets an unhurt soldier. Those of earlier rows stand at the same spot, but the
        // hit names its object, so they do not matter.
        Soldier* soldier = AddSoldier(1, {0, 0, 0});
        Projectile projectile = Shot(c.projectileKind);
        ProjectileHitDispatch(world.physics, projectile, HitOn(soldier, HitSoldier, soldier->model.FindBone("Chest")));
        EXPECT_EQ(c.alive, projectile.alive);
        EXPECT_EQ(c.armed, projectile.fuseActive);
        EXPECT_EQ(c.damaged ? SoldierHealth - ShotDamage : SoldierHealth, soldier->health);
        EXPECT_EQ(c.stuck, soldier->stuckShell == &projectile);
    }
}

TEST_F(ProjectileBodyHitTest, AKillingBulletCountsForItsOwnersTeamAndScattersTheBody) {
    const struct {
        int ownerTeam;
        // The digit is the team whose count is read. The victim is in team 1: an owner of team 1
        // gives that team a suicide and no death, an owner of team 0 gives his own team a kill and
        // team 1 a death.
        int suicides1, kills0, deaths1;
    } cases[] = {{1, 1, 0, 0}, {0, 0, 1, 1}};
    for (const auto& c : cases) {
        world.Clear();
        // The world holds its statistics by a plain pointer, so the old ones are deleted before
        // new ones, counting from zero, take their place.
        delete world.teamStats;
        world.teamStats = new TeamStats;
        Soldier* owner = AddSoldier(c.ownerTeam, {20, 0, 0});
        Soldier* victim = AddSoldier(1, {0, 0, 0});
        // Just the damage of one shot: 30 - 30 leaves 0, so this also pins that a soldier at
        // exactly zero health is dead.
        victim->health = ShotDamage;
        Projectile bullet = Shot(BulletKind, owner);
        ProjectileHitDispatch(world.physics, bullet, HitOn(victim, HitSoldier, victim->model.FindBone("Chest")));
        EXPECT_EQ(c.suicides1, world.GetSuicides(1));
        EXPECT_EQ(c.kills0, world.GetKills(0));
        EXPECT_EQ(c.deaths1, world.GetDeaths(1));
        // One piece for each body part. With no pieces the loop below would pass without checking
        // anything.
        ASSERT_EQ(static_cast<std::size_t>(BodyPartCount), world.looseScrap.size());
        // Away from the hit point at x 0 and along the shot: every piece heads to +x or straight up.
        for (const ScrapPiece* piece : world.looseScrap) {
            EXPECT_GE(piece->body.velocity.x, 0.0f) << piece->bone->name;
            EXPECT_NEAR(4.0f, piece->body.velocity.Length(), 1e-5f);
        }
    }
}

TEST_F(ProjectileBodyHitTest, AFlameBurnsEachSoldierOnceAFrameAndSparesItsOwner) {
    ProjectileType row;
    row.flameSpread = 1.0f;
    // All rows are alike, so the flame finds this spread whichever index its kind has.
    ProjectileTypes.assign(8, row);
    Soldier* owner = AddSoldier(0, {0, 0, 0});
    Soldier* target = AddSoldier(1, {0.5f, 0, 0});
    world.physics.dt = 0.1f;
    Projectile flame = Shot(FlameKind, owner);
    // Centred on the target, the sphere still reaches x 0, where the owner stands: he keeps his
    // health for being the owner, not for being out of reach.
    flame.position = {0.5f, 0, 1.4f};
    flame.timer = 1.0f;  // a sphere of radius 0.5
    ProjectileBurnsSoldiers(world.physics, flame);
    EXPECT_EQ(SoldierHealth, owner->health);
    EXPECT_NEAR(SoldierHealth - ShotDamage * 0.1f, target->health, 1e-4f);
    EXPECT_EQ(1, target->burnedThisFrame);
    // Same frame, as nothing has reset burnedThisFrame: the target has still lost 30 * 0.1 = 3 and
    // not 6.
    ProjectileBurnsSoldiers(world.physics, flame);
    EXPECT_NEAR(SoldierHealth - ShotDamage * 0.1f, target->health, 1e-4f);
    ProjectileTypes.clear();
}

// A long frame's step carries the flame from 3 before a soldier to 3 past him, its sphere growing
// from 0.375 to 0.75: he is burnt once. The arm of one beside him is 0.71 from the flame's way, out of
// the reach it had there (0.56), though within the reach it has at the step's end: not burnt.
TEST_F(ProjectileBodyHitTest, AFlameBurnsAlongItsWholeStep) {
    ProjectileType row;
    row.flameSpread = 1.5f;
    ProjectileTypes.assign(8, row);
    Soldier* owner = AddSoldier(0, {-10, 0, 0});
    Soldier* passed = AddSoldier(1, {0, 0, 0});
    Soldier* aside = AddSoldier(1, {0, 1.4f, 0});
    world.physics.dt = 0.25f;
    Projectile flame = Shot(FlameKind, owner);
    // The burn follows the way from here to the position. The sphere at the end alone, at x 3 with
    // radius 0.75, would miss the soldier at x 0.
    flame.previousPosition = {-3, 0, 1.4f};
    flame.position = {3, 0, 1.4f};
    // The radius is half of spread times timer, here 1.5 * 1 / 2 = 0.75 at the step's end.
    flame.timer = 1.0f;
    ProjectileBurnsSoldiers(world.physics, flame);
    EXPECT_NEAR(SoldierHealth - ShotDamage * 0.25f, passed->health, 1e-4f);
    EXPECT_EQ(SoldierHealth, aside->health);
    EXPECT_EQ(SoldierHealth, owner->health);
    ProjectileTypes.clear();
}

}  // namespace
