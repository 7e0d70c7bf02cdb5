#pragma once

#include "units/ProjectileType.h"
#include "units/SoldierType.h"
#include "units/VehicleType.h"
#include "units/WeaponType.h"
#include "world/GrenadeType.h"

#include "tests/SourceRoot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh folder for table files, and empty tables before and after each test.
class StatsTest : public testing::Test {
protected:
    StatsTest() {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        folder = "stats-test-" + std::to_string(stamp);
        std::filesystem::create_directories(folder);
        ClearTables();
    }
    ~StatsTest() override {
        ClearTables();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static void ClearTables() {
        SoldierTypes.clear();
        WeaponTypes.clear();
        VehicleTypes.clear();
        ProjectileTypes.clear();
        GrenadeTypes.clear();
    }

    // Writes a file in the folder and returns its path.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::string folder;
};

// The game's own five tables, from the repository; each must open.
inline void LoadShippedStatsTables() {
    const std::string stats = std::string(SourceRoot) + "/data/stats/";
    ASSERT_TRUE(LoadSoldierStats(stats + "soldiers.txt"));
    ASSERT_TRUE(LoadWeaponStats(stats + "weapons.txt"));
    ASSERT_TRUE(LoadGrenadeStats(stats + "grenades.txt"));
    ASSERT_TRUE(LoadVehicleStats(stats + "vehicles.txt"));
    ASSERT_TRUE(LoadProjectileStats(stats + "projectiles.txt"));
}
