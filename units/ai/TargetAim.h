#pragma once

#include "units/ai/AimPoint.h"

class Soldier;
class Terrain;

// Where a bot with this weapon kind aims at its target, and whether the target lies within reach, as
// its firing decision takes them.
AimChoice AimAtTarget(Soldier& bot, Soldier& target, int kind, const Terrain& terrain);
