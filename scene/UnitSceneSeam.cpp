#include "scene/UnitSceneSeam.h"

// The units carry no model, projectile list or hurt flash yet: nothing of them is pooled, culled
// or drawn, and the player is never hurt.
Model* SoldierModel(Soldier& /*soldier*/) { return nullptr; }

Model* VehicleModel(Vehicle& /*vehicle*/) { return nullptr; }

Model* WeaponModel(Weapon& /*weapon*/) { return nullptr; }

void DrawVehicle(Vehicle& /*vehicle*/) {}

void DrawPlayerSharedModel() {}

float TakePlayerHurtFlash() { return 0.0f; }

void DrawProjectiles(World& /*world*/) {}
