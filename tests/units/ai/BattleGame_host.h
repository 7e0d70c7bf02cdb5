#pragma once

#include "content/Generators.h"
#include "content/Output.h"
#include "model/AnimationLibrary.h"
#include "units/ProjectileType.h"
#include "units/SoldierType.h"
#include "units/WeaponType.h"
#include "world/GrenadeType.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

// What a battle loads: the generated soldiers, weapons, land, animations, vehicles, trees and
// objects in a folder of their own, the game's own stats tables, and the tests' own level.
namespace battle_game {

inline const std::string SourceData = std::string(KEXO_SOURCE_DIR) + "/data/";
inline const std::string Level = std::string(KEXO_SOURCE_DIR) + "/tests/data/levels/test_battle.txt";

inline std::filesystem::path Folder() {
    static const std::filesystem::path folder = std::filesystem::absolute(
        "battle-game-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    return folder;
}

inline void Generate() {
    std::filesystem::create_directories(Folder());
    content::Output generated(Folder() / "data");
    content::GenerateSoldiers(generated);
    content::GenerateWeapons(generated);
    content::GenerateProjectiles(generated);
    content::GenerateTerrain(generated);
    content::GenerateAnimations(generated);
    content::GenerateVehicles(generated);
    content::GenerateTrees(generated);
    content::GenerateMiscModels(generated);
    ASSERT_TRUE(generated.Failures().empty()) << generated.Failures().front();
}

inline void Remove() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}

// Enters the folder and loads the tables; a device must exist for the animations.
inline void LoadTables() {
    std::filesystem::current_path(Folder());
    SoldierTypes.clear();
    GrenadeTypes.clear();
    EXPECT_TRUE(LoadSoldierStats(SourceData + "stats/soldiers.txt"));
    EXPECT_TRUE(LoadWeaponStats(SourceData + "stats/weapons.txt"));
    EXPECT_TRUE(LoadGrenadeStats(SourceData + "stats/grenades.txt"));
    EXPECT_TRUE(LoadProjectileStats(SourceData + "stats/projectiles.txt"));
    EXPECT_TRUE(AnimationLibrary::LoadList());
}

}  // namespace battle_game
