#pragma once

// The game's own stats tables, read once per process from the source tree, so that a fuzzed file
// reaches the per-type paths (soldier models, weapons, grenades, vehicles) the game takes.
#include "units/ProjectileType.h"
#include "units/SoldierType.h"
#include "units/VehicleType.h"
#include "units/WeaponType.h"
#include "world/GrenadeType.h"

#include <algorithm>
#include <string>

namespace GameTables {

inline std::string StatsPath(const char* file) {
    std::string path = std::string(KEXO_SOURCE_DIR) + "/data/stats/" + file;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

inline void LoadOnce() {
    static const bool loaded = [] {
        LoadSoldierStats(StatsPath("soldiers.txt"));
        LoadWeaponStats(StatsPath("weapons.txt"));
        LoadGrenadeStats(StatsPath("grenades.txt"));
        LoadVehicleStats(StatsPath("vehicles.txt"));
        LoadProjectileStats(StatsPath("projectiles.txt"));
        return true;
    }();
    (void)loaded;
}

}  // namespace GameTables
