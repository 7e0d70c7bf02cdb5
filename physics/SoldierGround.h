#pragma once

#include "core/Sphere.h"

class LandNear;
class Terrain;
class TerrainCollision;
struct SoldierMotion;

// Below this height a soldier off the land has fallen out of the world.
constexpr float FallOutHeight = -20.0f;
// Land and surfaces steeper than this (normal z at or below it) are walls to a soldier.
constexpr float FloorNormalZ = 0.5f;
// Lengths and speeds below this count as none in the soldier's contact steps.
constexpr float SoldierContactTiny = 0.00001f;

// The land under a soldier's feet.
struct LandSample {
    float height = 0.0f;
    Vec3 normal = {0.0f, 0.0f, 1.0f};
};

// False, with the land flags cleared, when there is no land under the soldier; otherwise notes the
// triangle found and whether the feet are near the land.
bool SampleLand(const Terrain& terrain, SoldierMotion& motion, LandSample& land);
// A soldier on the land sticks to it while the ground falls away no faster than gravity pulls in
// one step, and leaves it at a steeper drop.
void StickToLand(float dt, const LandSample& land, SoldierMotion& motion);
// A soldier whose feet went below the land stands on it, stopped.
void LandOnLand(const LandSample& land, SoldierMotion& motion);

// Slides the soldier's sphere (its collision sphere before this step's motion) out of the steep
// land triangles it moved into, deepest plane first, bending each push along the walls met so far
// so that a crease guides the soldier instead of bouncing it between the walls.
void SlideAlongWalls(LandNear& near, const TerrainCollision& land, Sphere sphere, SoldierMotion& motion);
