// The soldier, weapon, vehicle and projectile tables, each read from the same input, then a soldier of
// the first types set up with his weapon and a world step taken, as a level's start does.
#include "fuzz/FuzzFiles.h"
#include "fuzz/KeepParticlePools.h"
#include "units/ProjectileType.h"
#include "units/SoldierType.h"
#include "units/VehicleType.h"
#include "units/WeaponType.h"
#include "world/World.h"

#include <algorithm>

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
    KeepParticlePools();
    World world(nullptr);
    for (int type = 0; type < std::min<int>(3, static_cast<int>(SoldierTypes.size())); ++type) {
        world.CreateSoldier(type, type % 2, {static_cast<float>(type), 0, 0}, 0.0f);
    }
    world.Update(0.1f);
    return 0;
}
