#include "units/SoldierCrossings.h"

#include "units/Vehicle.h"
#include "world/World.h"

// Until the projectile manager launches projectiles and vehicles have seats and a throttle, a
// shot flies nowhere and no vehicle offers a seat.
void LaunchProjectile(World& /*world*/, int /*kind*/, Vec3 /*origin*/, Vec3 /*velocity*/, float /*damage*/,
                      Soldier* /*owner*/) {}

bool FreeSeats(Vehicle& /*vehicle*/, std::vector<unsigned char>& out) {
    out.clear();
    return false;
}

Vec3 SeatPosition(Vehicle& vehicle, int /*seat*/) { return vehicle.GetPosition(); }

bool TakeSeat(Vehicle& /*vehicle*/, int /*seat*/) { return false; }

void LeaveSeat(Vehicle& /*vehicle*/, int /*seat*/) {}

void SetThrottle(Vehicle& /*vehicle*/, float /*value*/) {}
