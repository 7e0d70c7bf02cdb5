#pragma once

#include "core/Vec3.h"

class Terrain;

// The camera at eye raised by the least height that keeps the near plane of the game's projection
// clear of the land around it; eye as it is where it already is, or where the land is not loaded.
Vec3 LiftAboveLand(const Terrain& land, Vec3 eye);
