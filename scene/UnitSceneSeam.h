#pragma once

class Model;
class Soldier;
class Vehicle;
class Weapon;
class World;

// What the scene needs of the units, gathered in one place so the units connect to it here.
// The model a unit is pooled and culled with; null while the unit has none.
Model* SoldierModel(Soldier& soldier);
Model* VehicleModel(Vehicle& vehicle);
Model* WeaponModel(Weapon& weapon);
// The vehicle's own drawing, with the object shader bound.
void DrawVehicle(Vehicle& vehicle);
// The controlled soldier's model shared with the first-person view.
void DrawPlayerSharedModel();
// The player's hurt flash gathered since the last call, which the call takes.
float TakePlayerHurtFlash();
// Every projectile with a visible model whose position the visibility test does not put outside,
// drawn without shaders.
void DrawProjectiles(World& world);
