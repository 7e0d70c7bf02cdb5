/*
 * Prepares a benchmark process to build battles: it generates the game's data under the temporary
 * folder, moves there, creates a device and loads the stats tables and animation list. The stats
 * come from the source tree, the rest from the generators.
 */
#include "bench/BenchGame.h"

#include "content/Generators.h"
#include "content/Output.h"
#include "model/AnimationLibrary.h"
#include "render/Graphics.h"
#include "units/ProjectileType.h"
#include "units/SoldierType.h"
#include "units/WeaponType.h"
#include "world/GrenadeType.h"

#include <filesystem>

void EnterBenchGame(const std::string& folderName, int width, int height) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / folderName;
    // A folder left by an earlier run with the same name is used again without being emptied.
    std::filesystem::create_directories(folder);
    content::Output generated(folder / "data");
    // The tracers' and impacts' textures too: without them every shot would look for its file again.
    for (auto* generate : {content::GenerateSoldiers, content::GenerateWeapons, content::GenerateProjectiles,
                           content::GenerateTerrain, content::GenerateAnimations, content::GenerateVehicles,
                           content::GenerateTrees, content::GenerateMiscModels, content::GenerateEffectTextures}) {
        generate(generated);
    }
    // Changes the working folder of the whole process, so that relative paths beginning with
    // "data" reach the generated files from here on.
    std::filesystem::current_path(folder);
    ::Setup setup{};
    setup.colour32 = true;
    setup.width = width;
    setup.height = height;
    Graphics::CreateDevice(nullptr, &setup);
    const std::string stats = std::string(KEXO_SOURCE_DIR) + "/data/stats/";
    LoadSoldierStats(stats + "soldiers.txt");
    LoadWeaponStats(stats + "weapons.txt");
    LoadGrenadeStats(stats + "grenades.txt");
    LoadProjectileStats(stats + "projectiles.txt");
    AnimationLibrary::LoadList();
}
