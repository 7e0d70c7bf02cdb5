#pragma once

#include "content/Generators.h"
#include "content/Output.h"
#include "model/AnimationLibrary.h"
#include "model/Model.h"
#include "render/Setup.h"
#include "tests/SourceRoot.h"
#include "tests/scene/PoolFixture_host.h"
#include "units/ProjectileType.h"
#include "units/SoldierType.h"
#include "units/WeaponType.h"
#include "world/GrenadeType.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

// The game's generated land, sky, trees, objects, soldiers, weapons and clips in a folder of their
// own that also reaches the repository's shaders and levels, and the game's stats tables.
namespace game_folder {

inline std::filesystem::path Path() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("kexo-game-folder-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    return folder;
}

inline void Generate() {
    content::Output generated(Path() / "data");
    for (auto* generate :
         {content::GenerateTerrain, content::GenerateTerrainTextures, content::GenerateEffectTextures,
          content::GenerateTrees, content::GenerateSky, content::GenerateMiscModels, content::GenerateSoldiers,
          content::GenerateWeapons, content::GenerateProjectiles, content::GenerateAnimations}) {
        generate(generated);
    }
    ASSERT_TRUE(generated.Failures().empty()) << generated.Failures().front();
    for (const char* shared : {"shaders", "levels"}) {
        std::filesystem::create_directory_symlink(std::filesystem::path(SourceRoot) / "data" / shared,
                                                  Path() / "data" / shared);
    }
}

// Copies of the shipped menus and dialogue, for a game played in the folder: the menus write their
// layouts back when they go.
inline void CopyMenusAndDialogue() {
    for (const char* shipped : {"menu", "dialogue"}) {
        std::filesystem::copy(std::filesystem::path(SourceRoot) / "data" / shipped, Path() / "data" / shipped,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
}

inline void Remove() {
    std::error_code ignored;
    std::filesystem::remove_all(Path(), ignored);
}

inline void FreeTables() {
    AnimationLibrary::ClearAll();
    SoldierTypes.clear();
    WeaponTypes.clear();
    GrenadeTypes.clear();
    ProjectileTypes.clear();
}

// From inside the folder, with a device for the clips.
inline void LoadTables() {
    FreeTables();
    const std::string data = std::string(SourceRoot) + "/data/stats/";
    EXPECT_TRUE(LoadSoldierStats(data + "soldiers.txt"));
    EXPECT_TRUE(LoadWeaponStats(data + "weapons.txt"));
    EXPECT_TRUE(LoadGrenadeStats(data + "grenades.txt"));
    EXPECT_TRUE(LoadProjectileStats(data + "projectiles.txt"));
    EXPECT_TRUE(AnimationLibrary::LoadList());
}

}  // namespace game_folder

// A device of the test's size working inside the generated folder, with the game's tables loaded.
class GameFolderTest : public PoolTest {
protected:
    static void SetUpTestSuite() { game_folder::Generate(); }
    static void TearDownTestSuite() { game_folder::Remove(); }

    void Enter(int width, int height) {
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(game_folder::Path());
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = static_cast<uint32_t>(width);
        setup.height = static_cast<uint32_t>(height);
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
        game_folder::LoadTables();
    }
    void TearDown() override {
        Model::ClearCache();
        game_folder::FreeTables();
        std::filesystem::current_path(previousFolder);
        PoolTest::TearDown();
    }

    std::filesystem::path previousFolder;
};
