#pragma once

#include "core/Vec3.h"
#include "physics/collision/HitRecord.h"

class Bone;
class PhysicsSystem;
class Projectile;

// A hit in the projectile stage's list: the object and its HitKind stand in the record's object and
// kind, the test's frame in part.
struct ProjectileHit {
    RayHit hit;
    float distanceSquared;  // from the start of the swept segment
};

// The flame's own effects and the explosion of a rocket, at a hit; a shell's trail goes with the
// bone it stuck to.
void ProjectileImpact(PhysicsSystem& physics, Projectile& projectile, Vec3 point, Vec3 normal, Bone* attachTarget);
// Answers the nearest hit of a projectile by what was hit and what hit it.
void ProjectileHitDispatch(PhysicsSystem& physics, Projectile& projectile, const ProjectileHit& nearest);
// The hit handlers of the ground.
void ProjectileHitsTerrain(PhysicsSystem& physics, Projectile& projectile, const RayHit& hit);

// Hits that the soldier's damage and the loose items answer, which are not built yet: a flame's
// sphere on the soldiers around it, and a bullet, flame or other shot on a soldier, and every
// projectile on a loose item but a rocket. Nothing happens to them until then.
void ProjectileBurnsSoldiers(PhysicsSystem& physics, Projectile& flame);
void ProjectileHitsSoldierOrItem(PhysicsSystem& physics, Projectile& projectile, const ProjectileHit& nearest);
