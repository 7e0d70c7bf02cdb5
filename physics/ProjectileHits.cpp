/*
 * Decides what becomes of a projectile once its sweep has found the nearest thing in its way. The
 * sweep calls either the terrain handler or the dispatcher, and both choose by projectile kind: on
 * solid things bullets and rockets end, shells stick, grenades rebound and flames may light a
 * tree. Impact effects come from one shared switch, which bullets reach here only when the hit is
 * in view. Handlers set flags such as alive, atRest and fuseActive instead of removing the
 * projectile, and the sweep reads them before testing it again.
 */
#include "core/Random.h"
#include "core/Vec3.h"
#include "physics/PhysicsSystem.h"
#include "physics/ProjectileSweep.h"
#include "physics/Rebound.h"
#include "sound/EventSounds.h"
#include "units/Projectile.h"
#include "units/ProjectileManager.h"
#include "units/UnitServices.h"
#include "world/Tree.h"

#include <cstdlib>

namespace {

constexpr Vec3 BulletLightColour = {0.2f, 0.2f, 0.0f};
constexpr float BulletLightLife = 0.1f;
constexpr Vec3 RocketLightColour = {3.0f, 0.0f, 0.0f};
constexpr float RocketLightLife = 0.6f;
constexpr int RocketImpactVariant = 2;
// A grenade on the ground lifts this far off it, so that the next sweep starts above it.
constexpr float GroundClearance = 0.0001f;
// One flame in ten sets a tree burning.
constexpr int IgniteOdds = 10;
constexpr int IgniteDraw = 2;

// The bullet ends, and a tree sounds, even when no camera sees the hit; only the impact effects
// depend on the view.
void BulletHitsObject(PhysicsSystem& physics, Projectile& bullet, const RayHit& hit) {
    ProjectileImpactInView(physics, bullet, hit);
    bullet.alive = false;
    if (hit.kind == HitTree) PlayTreeHitSynth(hit.point, hit.normal, bullet.direction);
}

// Skips the view check that bullets get, because the impact also deals the explosion's damage,
// which must happen off camera too.
void RocketHits(PhysicsSystem& physics, Projectile& rocket, const RayHit& hit) {
    ProjectileImpact(physics, rocket, hit.point, hit.normal, nullptr);
    rocket.alive = false;
}

// The shell sticks where it struck and its fuse starts.
void ShellStrike(Projectile& shell, Vec3 point) {
    // Only the first strike counts: a second one would move a stuck shell and its effect.
    if (shell.fuseActive) return;
    shell.fuseActive = true;
    shell.SetPosition(point);
    if (shell.effect) GetUnitServices().MoveEffect(shell.effect, point);
}

// Changes the motion but not the position; a fuse already started by an earlier hit simply stays
// active.
void GrenadeRebound(Projectile& grenade, const RayHit& hit) {
    Rebound(grenade.direction, grenade.speed, hit.normal, grenade.restitution);
    grenade.fuseActive = true;
}

void FlameIgnite(Tree& tree) {
    if (GameRandom() % IgniteOdds == IgniteDraw) tree.burning = 1;
}

void GrenadeTerrainBounce(PhysicsSystem& physics, Projectile& grenade, const RayHit& hit) {
    // The rest of the step beyond the ground is dropped, and the grenade goes on from the hit
    // point.
    grenade.position = hit.point + Vec3{0.0f, 0.0f, GroundClearance};
    grenade.previousPosition = hit.point;
    if (BounceOnGround(grenade.direction, grenade.speed, hit.normal, grenade.restitution, physics.dt))
        grenade.atRest = true;
}

}  // namespace

void ProjectileImpact(PhysicsSystem& physics, Projectile& projectile, Vec3 point, Vec3 normal, Bone* attachTarget) {
    UnitServices& services = GetUnitServices();
    World* world = physics.world;
    switch (projectile.kind) {
    case BulletKind:
        services.SpawnEffect(world, BulletImpactEffectKind, point, normal, projectile.direction, 0);
        if (projectile.effect) services.KillEffect(projectile.effect);
        // Zero stands for no effect, so later checks leave the killed one alone.
        projectile.effect = 0;
        services.AddPointLight(world, point + normal, BulletLightColour, BulletLightLife);
        break;
    case RocketKind:
        services.SpawnEffect(world, ExplosionEffectKind, point, normal, projectile.direction, RocketImpactVariant);
        services.Explode(world, point, ProjectileManager::ExplosionRadius, projectile.damage, projectile.owner);
        services.AddPointLight(world, projectile.position + normal, RocketLightColour, RocketLightLife);
        break;
    case ShellKind:
        if (attachTarget && projectile.effect) services.AttachEffectToBone(projectile.effect, attachTarget, point);
        break;
    case GrenadeKind: services.AddExplosionSphere(world, point); break;
    default: break;
    }
}

void ProjectileHitsTerrain(PhysicsSystem& physics, Projectile& projectile, const RayHit& hit) {
    switch (projectile.kind) {
    case BulletKind:
        ProjectileImpactInView(physics, projectile, hit);
        projectile.alive = false;
        PlayGroundHitSynth(hit.point, hit.normal, projectile.direction);
        break;
    case RocketKind: RocketHits(physics, projectile, hit); break;
    case ShellKind: ShellStrike(projectile, hit.point); break;
    case GrenadeKind:
        projectile.fuseActive = true;
        GrenadeTerrainBounce(physics, projectile, hit);
        break;
    default: break;
    }
}

// The order of the branches matters: rockets are taken first whatever they hit, and grenades
// rebound from soldiers before the last branch could pass them to the soldier and item handler.
// Pairs without a branch, such as a bullet on a HitModelObject, do nothing, and since only the
// nearest hit arrives here, whatever lies behind it is not struck in this sweep either.
void ProjectileHitDispatch(PhysicsSystem& physics, Projectile& projectile, const ProjectileHit& nearest) {
    const RayHit& hit = nearest.hit;
    const bool soldier = hit.kind == HitSoldier;
    const bool item = hit.kind == HitGrenade || hit.kind == HitWeapon || hit.kind == HitScrap;
    const bool solid = hit.kind == HitVehicle || hit.kind == HitGeneric || hit.kind == HitTree;
    // A rocket explodes on whatever it meets.
    if (projectile.kind == RocketKind) {
        RocketHits(physics, projectile, hit);
    } else if (projectile.kind == GrenadeKind && (soldier || solid)) {
        GrenadeRebound(projectile, hit);
    } else if (projectile.kind == BulletKind && solid) {
        BulletHitsObject(physics, projectile, hit);
    } else if (projectile.kind == ShellKind && solid) {
        ShellStrike(projectile, hit.point);
    } else if (projectile.kind == FlameKind && hit.kind == HitTree) {
        // The kind check above is what makes this cast valid, as the record holds an untyped
        // pointer.
        FlameIgnite(*static_cast<Tree*>(hit.object));
    } else if (soldier || item) {
        ProjectileHitsSoldierOrItem(physics, projectile, nearest);
    }
}

void ProjectileImpactInView(PhysicsSystem& physics, Projectile& projectile, const RayHit& hit) {
    if (GetUnitServices().IsInView(physics.world, hit.point))
        ProjectileImpact(physics, projectile, hit.point, hit.normal, nullptr);
}

Vec3 ProjectileVelocity(const Projectile& projectile) { return projectile.direction * projectile.speed; }
