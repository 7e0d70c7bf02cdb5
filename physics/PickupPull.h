#pragma once

#include "core/Sphere.h"
#include "core/Vec3.h"

struct RigidBody;

// Soldiers of this type reach farther for pickups and pull them faster.
constexpr int FarReachingSoldierType = 1;

// How far beyond an item's own radius its centre may lie from the target and still be pulled.
float PullReach(float soldierRadius, int soldierType);
// Whether a loose item's sphere lies within the soldier's pull (and is not already at the target).
bool WithinPull(Vec3 target, float soldierRadius, int soldierType, const Sphere& item);
// Pulls a loose item toward a soldier's target point (its "Chest" frame, or its position without
// one) when the item's sphere is within the soldier's collision radius times its reach: the body
// moves once at the pull velocity, curling sideways and upward, then stops. A second pull in the
// same frame sets the velocity again and divides it by one more.
void PullPickup(Vec3 target, float soldierRadius, int soldierType, const Sphere& item, RigidBody& body);
// The same pull for an item whose one move lasts the seconds given while the soldier's target point
// goes from one place to the other (his model stands where he was until his step is over). A move of
// more than a short frame is pulled as short frames would pull it, each toward where he has got to:
// one long pull would carry the item past him, or leave it where he stood, beyond his reach.
void PullPickupOverStep(Vec3 from, Vec3 to, float seconds, float soldierRadius, int soldierType, const Sphere& item,
                        RigidBody& body);
