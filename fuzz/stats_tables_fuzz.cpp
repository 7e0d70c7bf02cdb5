// The soldier, weapon, vehicle and projectile tables, each read from the same input.
#include "fuzz/FuzzFiles.h"
#include "units/ProjectileType.h"
#include "units/SoldierType.h"
#include "units/VehicleType.h"
#include "units/WeaponType.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    SoldierTypes.clear();
    WeaponTypes.clear();
    VehicleTypes.clear();
    ProjectileTypes.clear();
    LoadSoldierStats(FuzzFiles::Write("soldiers.txt", data, size));
    LoadWeaponStats(FuzzFiles::Write("weapons.txt", data, size));
    LoadVehicleStats(FuzzFiles::Write("vehicles.txt", data, size));
    LoadProjectileStats(FuzzFiles::Write("projectiles.txt", data, size));
    return 0;
}
