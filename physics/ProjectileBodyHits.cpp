#include "model/Bone.h"
#include "physics/BodyParts.h"
#include "physics/Integrators.h"
#include "physics/PhysicsSystem.h"
#include "physics/ProjectileSweep.h"
#include "physics/Rebound.h"
#include "physics/collision/ModelCollision.h"
#include "sound/EventSounds.h"
#include "units/Projectile.h"
#include "units/ProjectileType.h"
#include "units/Soldier.h"
#include "units/UnitServices.h"
#include "units/Weapon.h"
#include "world/GrenadePickup.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A flame's hit sphere grows while its life runs out from this.
constexpr float FlameFullLife = 1.5f;
// Every knocked item also hops up a little.
constexpr float KnockLift = 10.0f;

// What a hit needs of a loose item: its body, the centre it turns about and the bone a shell's
// trail sticks to.
struct LooseItem {
    RigidBody* body;
    Vec3 centre;
    Bone* bone;
};

LooseItem ItemOf(const RayHit& hit) {
    switch (hit.kind) {
    case HitScrap: {
        ScrapPiece* piece = static_cast<ScrapPiece*>(hit.object);
        const Vec3 centre = piece->collision ? piece->collision->centre : piece->body.position;
        return {&piece->body, centre, piece->bone};
    }
    case HitGrenade: {
        GrenadePickup* grenade = static_cast<GrenadePickup*>(hit.object);
        return {&grenade->body, grenade->collision.GetSphere().center, grenade->model.Root()};
    }
    default: {
        Weapon* weapon = static_cast<Weapon*>(hit.object);
        return {&weapon->body, weapon->collision.GetSphere().center, weapon->model.Root()};
    }
    }
}

std::string PartName(const RayHit& hit) {
    const Bone* part = static_cast<const Bone*>(hit.part);
    return part ? part->name : std::string();
}

void KnockItem(const Projectile& projectile, const LooseItem& item, const RayHit& hit, Vec3 projectileVelocity) {
    AddForce({0.0f, 0.0f, 1.0f}, KnockLift, item.body->impulses);
    item.body->resting = 0;
    ProjectileImpulse(hit.point, hit.normal, projectileVelocity, projectile.mass, projectile.restitution, item.centre,
                      *item.body);
}

void BulletHitsSoldier(PhysicsSystem& physics, Projectile& bullet, Soldier& soldier, const RayHit& hit) {
    bullet.alive = false;
    const std::string part = PartName(hit);
    soldier.TakeDamage(hit.point, bullet.damage, &bullet, part);
    CountDeath(*physics.world, bullet.owner, soldier);
    DamageBodyPart(soldier, part.c_str(), BodyPartShot, bullet.direction, hit.point);
    ProjectileImpactInView(physics, bullet, hit);
    PlayBodyHitSynth(hit.point, hit.normal, bullet.direction);
}

void ShellHitsSoldier(PhysicsSystem& physics, Projectile& shell, Soldier& soldier, const RayHit& hit) {
    soldier.stuckShell = &shell;
    if (shell.fuseActive) {
        return;
    }
    shell.fuseActive = true;
    ProjectileImpact(physics, shell, hit.point, hit.normal, static_cast<Bone*>(hit.part));
}

void BulletKnocksItem(PhysicsSystem& physics, Projectile& bullet, const RayHit& hit) {
    if (hit.kind == HitScrap) {
        bullet.alive = false;
        ProjectileImpactInView(physics, bullet, hit);
        PlayBodyHitSynth(hit.point, hit.normal, bullet.direction);
    } else {
        ProjectileImpactInView(physics, bullet, hit);
        bullet.alive = false;
    }
    KnockItem(bullet, ItemOf(hit), hit, ProjectileVelocity(bullet));
}

void GrenadeReboundsItem(Projectile& grenade, const RayHit& hit) {
    Rebound(grenade.direction, grenade.speed, hit.normal, grenade.restitution);
    grenade.fuseActive = true;
    KnockItem(grenade, ItemOf(hit), hit, ProjectileVelocity(grenade));
}

void ShellStrikesItem(PhysicsSystem& physics, Projectile& shell, const RayHit& hit) {
    if (shell.fuseActive) {
        return;
    }
    shell.fuseActive = true;
    const LooseItem item = ItemOf(hit);
    ProjectileImpact(physics, shell, hit.point, hit.normal, item.bone);
    KnockItem(shell, item, hit, ProjectileVelocity(shell));
}

void FlameHitsSoldier(PhysicsSystem& physics, Projectile& flame, Soldier& soldier, const std::vector<RayHit>& hits) {
    soldier.burnedThisFrame = 1;
    const float share = flame.damage * physics.dt / static_cast<float>(hits.size());
    for (const RayHit& hit : hits) {
        soldier.TakeDamage(hit.point, share, &flame, PartName(hit));
    }
    if (soldier.health <= 0.0f) {
        ScatterLimbsFromCentre(soldier);
        CountDeath(*physics.world, flame.owner, soldier);
    }
    ProjectileImpact(physics, flame, hits.front().point, hits.front().normal, nullptr);
}

// A flame burns all along its step, not only where the step ends, so that a long frame carries it
// past nobody a run of short frames would have burnt: spheres as large as the flame was where it
// passed, half the smallest one's radius apart (between two, the reach falls short of the radius by
// under 3%), or a body part's thickness apart while the flame is smaller than that. The last one is
// the flame's own sphere at its position.
struct FlameStep {
    FlameStep(const Projectile& flame, float spread, float dt)
        : start(flame.previousPosition),
          end(flame.position),
          endRadius((FlameFullLife - flame.timer) * spread),
          startRadius(std::max(0.0f, FlameFullLife - flame.timer - dt) * spread),
          samples(std::max(1, static_cast<int>(std::ceil(Vec3::Distance(start, end) /
                                                         std::max(0.5f * startRadius, ThinnestBodyPart))))) {}

    // Sample 1 to samples, from just past the start to the end.
    Sphere SphereAt(int sample) const {
        const float along = static_cast<float>(sample) / static_cast<float>(samples);
        return {start + (end - start) * along, startRadius + (endRadius - startRadius) * along};
    }

    // Whether any sphere of the step can touch the body's bounding sphere: spares the samples for
    // the soldiers nowhere near the flame.
    bool Nears(const Sphere& body) const {
        const Vec3 along = end - start;
        const float lengthSq = Vec3::Dot(along, along);
        const float t =
            lengthSq > 0.0f ? std::clamp(Vec3::Dot(body.center - start, along) / lengthSq, 0.0f, 1.0f) : 0.0f;
        // A hair more than the largest sphere reaches, so that rounding never spares a touched soldier.
        const float reach = std::max(startRadius, endRadius) + body.radius + 1e-3f;
        return Vec3::DistanceSquared(start + along * t, body.center) <= reach * reach;
    }

    static constexpr float ThinnestBodyPart = 0.1f;  // a soldier's forearm is 0.14 thick
    Vec3 start;
    Vec3 end;
    float endRadius;
    float startRadius;
    int samples;
};

}  // namespace

void ProjectileImpulse(Vec3 point, Vec3 normal, Vec3 projectileVelocity, float projectileMass,
                       float projectileRestitution, Vec3 centre, RigidBody& body) {
    const float approach = Vec3::Dot(normal, body.velocity - projectileVelocity);
    const float impulse =
        -(1.0f + body.restitution * projectileRestitution) * approach / (1.0f / body.mass + 1.0f / projectileMass);
    AddForceAtPoint(normal, impulse, point, centre, body.impulses, body.angularImpulses);
}

void ProjectileBurnsSoldiers(PhysicsSystem& physics, Projectile& flame) {
    const ProjectileType* row = GetProjectileType(flame.kind);
    if (!row) {
        return;
    }
    const FlameStep step(flame, row->flameSpread, physics.dt);
    World& world = *physics.world;
    std::vector<RayHit> hits;
    for (std::size_t i = 0; i < world.soldiers.size(); ++i) {
        Soldier& soldier = *world.soldiers[i];
        if (&soldier == flame.owner || soldier.health <= 0.0f || soldier.burnedThisFrame ||
            !soldier.collision.IsAttached() || !step.Nears(soldier.collision.GetSphere())) {
            continue;
        }
        // The first sphere along the step that reaches the soldier burns him.
        for (int sample = 1; sample <= step.samples; ++sample) {
            hits.clear();
            if (ModelCollision::OverlapSphereAll(step.SphereAt(sample), soldier.collision, hits) && !hits.empty()) {
                FlameHitsSoldier(physics, flame, soldier, hits);
                break;
            }
        }
    }
}

void ProjectileHitsSoldierOrItem(PhysicsSystem& physics, Projectile& projectile, const ProjectileHit& nearest) {
    const RayHit& hit = nearest.hit;
    if (hit.kind == HitSoldier) {
        Soldier& soldier = *static_cast<Soldier*>(hit.object);
        if (projectile.kind == BulletKind) {
            BulletHitsSoldier(physics, projectile, soldier, hit);
        } else if (projectile.kind == ShellKind) {
            ShellHitsSoldier(physics, projectile, soldier, hit);
        }
        return;
    }
    switch (projectile.kind) {
    case BulletKind: BulletKnocksItem(physics, projectile, hit); break;
    case GrenadeKind: GrenadeReboundsItem(projectile, hit); break;
    case ShellKind: ShellStrikesItem(physics, projectile, hit); break;
    default: break;
    }
}
