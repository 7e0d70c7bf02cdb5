#pragma once

#include "core/Sphere.h"

class Terrain;
class TerrainCollision;
struct SoldierMotion;

// Below this height a soldier off the land has fallen out of the world.
constexpr float FallOutHeight = -20.0f;

// Keeps a moved soldier on the land: it sticks to the ground while the ground falls away no faster
// than gravity pulls in one step, and a falling soldier lands where the land rises above its feet.
// False, with the land flags cleared, when there is no land under the soldier.
bool FollowTerrain(const Terrain& terrain, float dt, SoldierMotion& motion);

// Slides the soldier's sphere (its collision sphere before this step's motion) out of the steep
// land triangles it moved into, deepest plane first, bending each push along the walls met so far
// so that a crease guides the soldier instead of bouncing it between the walls.
void SlideAlongWalls(const TerrainCollision& land, Sphere sphere, SoldierMotion& motion);
