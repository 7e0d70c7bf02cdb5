#pragma once

#include "core/Sphere.h"
#include "core/Vec3.h"

class GenericObject;
class Soldier;
class World;
struct RigidBody;

// Every explosion and every grenade it sets off reaches this far.
constexpr float ExplosionRadius = 4.0f;
// Dropped grenades this close to a centre go off with it.
constexpr float ChainRadius = 0.25f;

// The share of an explosion's damage at that distance from its centre.
float ExplosionFallOff(float distance, float radius);

// The soldier hit at the point takes its share; its death is counted for the attacker and a dead
// soldier falls apart.
void ExplosionDamagesSoldier(World& world, const Sphere& sphere, float damage, Soldier& soldier, Vec3 point,
                             const Soldier* attacker);
// The object takes its share, rounded to whole points; true while it is still alive.
bool ExplosionDamagesGeneric(const Sphere& sphere, float damage, GenericObject& object, Vec3 point);
// Pushes a loose body upward and away from the centre, the harder the nearer.
void ExplosionKnocks(const Sphere& sphere, float damage, RigidBody& body, const Sphere& item, Vec3 position);
// PhysicsSystem::Explode over the world's lists.
void ExplodeInWorld(World* world, const Sphere& sphere, float damage, Soldier* attacker);
