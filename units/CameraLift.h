#pragma once

#include "core/Vec3.h"

class Terrain;

// The camera at eye, looking at target, raised by the least height that keeps it and the near plane
// of the game's projection over the land; eye as it is where they already are, or where the land
// is not loaded.
Vec3 LiftAboveLand(const Terrain& land, Vec3 eye, Vec3 target);
