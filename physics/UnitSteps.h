#pragma once

class LandNear;
class ModelCollision;
class PhysicsSystem;
class Soldier;
class Terrain;
class Vehicle;
struct RigidBody;

// The unit-facing work of the physics stages. The soldier step integrates, keeps soldiers clear of
// each other and out of objects and trees, follows and lands on the land, objects, vehicles, trees
// and other soldiers, and slides along steep land. The wheel step drives a vehicle and lifts it
// out of the land at the earliest wheel that crossed it.
void StepProjectilesOfUnits(PhysicsSystem& physics);
// Three times the speed of the soldier's type; the float's largest for a soldier of no type.
float TopRunningSpeed(const Soldier& soldier);
void StepSoldier(PhysicsSystem& physics, float h, Soldier& soldier);
void StepVehicleWheels(PhysicsSystem& physics, Vehicle& vehicle, float h);
void AttractPickups(PhysicsSystem& physics);
// The root box of the item's collision against the land near its collision sphere.
void ItemTerrainContact(LandNear& near, const Terrain& terrain, float h, RigidBody& body, ModelCollision& collision);
