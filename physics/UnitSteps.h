#pragma once

class ModelCollision;
class PhysicsSystem;
class Soldier;
class Terrain;
class Vehicle;
class Weapon;
struct RigidBody;

// The unit-facing work of the physics stages. Each but the item's land contact is a placeholder that
// does nothing until the part that moves that unit is built: the soldier step, the wheel step, the
// projectile sweep with its hit handlers, the pickup pull and a dropped weapon's model.
void StepProjectilesOfUnits(PhysicsSystem& physics);
void StepSoldier(PhysicsSystem& physics, float h, Soldier& soldier);
void StepVehicleWheels(PhysicsSystem& physics, Vehicle& vehicle, float h);
void AttractPickups(PhysicsSystem& physics);
void StepDroppedWeapon(PhysicsSystem& physics, float h, Weapon& weapon);
// The root box of the item's collision against the land near its collision sphere.
void ItemTerrainContact(const Terrain& terrain, float h, RigidBody& body, ModelCollision& collision);
