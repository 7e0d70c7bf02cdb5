#pragma once

class ModelCollision;
class PhysicsSystem;
class Soldier;
class Terrain;
class Vehicle;
class Weapon;
struct RigidBody;

// The unit-facing work of the physics stages. The soldier step integrates, keeps soldiers clear of
// each other, follows and lands on the land, and slides along steep land; the wheel step and a
// dropped weapon's model do nothing yet.
void StepProjectilesOfUnits(PhysicsSystem& physics);
void StepSoldier(PhysicsSystem& physics, float h, Soldier& soldier);
void StepVehicleWheels(PhysicsSystem& physics, Vehicle& vehicle, float h);
void AttractPickups(PhysicsSystem& physics);
void StepDroppedWeapon(PhysicsSystem& physics, float h, Weapon& weapon);
// The root box of the item's collision against the land near its collision sphere.
void ItemTerrainContact(const Terrain& terrain, float h, RigidBody& body, ModelCollision& collision);
