#pragma once

#include "core/Vec3.h"

class Soldier;
class SoldierGrid;
class World;

// How near two soldiers come sideways, as a share of their two collision radii.
constexpr float SoldierSideReach = 0.5714286f;

// A soldier's frame motion longer than this along the ground is no step: it was put somewhere anew.
constexpr float SoldierPlacedStep = 16.0f;

// The soldier's frame motion as a step it walked, none when it was put somewhere anew.
Vec3 SoldierStep(const Soldier& soldier);

// Keeps one soldier clear of another: it stands on the other when it comes down onto its head, and
// is pushed aside horizontally otherwise.
void SoldierContact(float dt, Soldier& soldier, Soldier& other);
// The contact with every other live soldier of the world, in the world's order.
void SeparateFromSoldiers(World& world, float dt, Soldier& soldier);
// The same through the grid, which holds the world's soldiers: only the soldiers in reach are
// tested, in the same order, with the same result.
void SeparateFromSoldiers(SoldierGrid& grid, float dt, Soldier& soldier);
