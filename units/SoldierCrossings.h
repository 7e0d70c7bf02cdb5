#pragma once

#include "core/Vec3.h"

#include <vector>

class Soldier;
class Vehicle;
class World;

// The soldier's calls into the projectile manager and the vehicles, in one place: the operations
// those classes offer are still being filled in, and these are the only crossings the soldier makes.
void LaunchProjectile(World& world, int kind, Vec3 origin, Vec3 velocity, float damage, Soldier* owner);
// Clears out and lists the free seats; false when none is free.
bool FreeSeats(Vehicle& vehicle, std::vector<unsigned char>& out);
Vec3 SeatPosition(Vehicle& vehicle, int seat);
// Marks the seat taken; false when it is taken already or does not exist.
bool TakeSeat(Vehicle& vehicle, int seat);
void LeaveSeat(Vehicle& vehicle, int seat);
void SetThrottle(Vehicle& vehicle, float value);
