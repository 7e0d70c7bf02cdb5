#pragma once

#include "core/Vec3.h"
#include "physics/collision/HitRecord.h"

class Bone;
class PhysicsSystem;
class Projectile;
struct RigidBody;

// A hit in the projectile stage's list: the object and its HitKind stand in the record's object and
// kind, the test's frame in part.
struct ProjectileHit {
    RayHit hit;
    float distanceSquared;  // from the start of the swept segment
};

// The flame's own effects and the explosion of a rocket, at a hit; a shell's trail goes with the
// bone it stuck to.
void ProjectileImpact(PhysicsSystem& physics, Projectile& projectile, Vec3 point, Vec3 normal, Bone* attachTarget);
// The same at a hit, only where a camera sees it.
void ProjectileImpactInView(PhysicsSystem& physics, Projectile& projectile, const RayHit& hit);
// A projectile's velocity, from its direction and speed.
Vec3 ProjectileVelocity(const Projectile& projectile);
// Answers the nearest hit of a projectile by what was hit and what hit it.
void ProjectileHitDispatch(PhysicsSystem& physics, Projectile& projectile, const ProjectileHit& nearest);
// The hit handlers of the ground.
void ProjectileHitsTerrain(PhysicsSystem& physics, Projectile& projectile, const RayHit& hit);

// A flame's growing sphere, all along its step, on the soldiers around it not yet burned this frame.
void ProjectileBurnsSoldiers(PhysicsSystem& physics, Projectile& flame);
// A bullet or shell on a soldier, and a bullet, shell or grenade on a loose item.
void ProjectileHitsSoldierOrItem(PhysicsSystem& physics, Projectile& projectile, const ProjectileHit& nearest);

// The impulse of a projectile meeting a loose body, by both restitutions and masses, at the point.
void ProjectileImpulse(Vec3 point, Vec3 normal, Vec3 projectileVelocity, float projectileMass,
                       float projectileRestitution, Vec3 centre, RigidBody& body);
