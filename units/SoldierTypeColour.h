#pragma once

#include "core/Vec3.h"

// The effect colour (r, g, b in 0..1) of a soldier type: its scrap smokes in it.
Vec3 SoldierTypeColour(int soldierType);
