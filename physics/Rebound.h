#pragma once

#include "core/Vec3.h"

// The motion of a flying grenade is a unit direction and a speed. A rebound reflects the velocity
// about the hit normal and scales it by the restitution; a rebound that leaves no speed keeps the
// old direction instead of dividing by zero.
void Rebound(Vec3& direction, float& speed, Vec3 normal, float restitution);

// A grenade meeting the ground: true when it comes to rest (speed 0) because its rebound would be
// no faster than one step of gravity, else it rebounds.
bool BounceOnGround(Vec3& direction, float& speed, Vec3 normal, float restitution, float dt);
