#include "physics/UnitSteps.h"

// Placeholders, filled in when the soldier step, the wheel step, the projectile hits, the pickups
// and the terrain collision grid are built.

void StepProjectilesOfUnits(PhysicsSystem& /*physics*/) {}

void StepSoldier(PhysicsSystem& /*physics*/, float /*h*/, Soldier& /*soldier*/) {}

void StepVehicleWheels(PhysicsSystem& /*physics*/, Vehicle& /*vehicle*/, float /*h*/) {}

void AttractPickups(PhysicsSystem& /*physics*/) {}

void StepDroppedWeapon(PhysicsSystem& /*physics*/, float /*h*/, Weapon& /*weapon*/) {}

void ItemTerrainContact(const Terrain& /*terrain*/, float /*h*/, RigidBody& /*body*/, ModelCollision& /*collision*/) {}
