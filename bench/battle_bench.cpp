// One world frame of two bot sides facing each other across the game's title land, at growing sizes:
// the squads' ticks, the bots' sight, aim, fire and moves, and the physics of their soldiers and shots.
// As in a Slayer game, a side's fallen soldiers come back on its line, so every size is measured at
// its full strength rather than at whatever the fight has left of it.
#include "content/Generators.h"
#include "content/Output.h"
#include "core/Random.h"
#include "model/AnimationLibrary.h"
#include "render/Graphics.h"
#include "scene/SceneRenderer.h"
#include "units/ProjectileType.h"
#include "units/Soldier.h"
#include "units/SoldierType.h"
#include "units/WeaponType.h"
#include "world/GrenadeType.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFront = 40.0f;  // distance between the two lines
constexpr float kFileSpacing = 3.0f;
constexpr float kReinforcementDepth = 10.0f;  // how far behind its line a side's fallen come back
const std::string kStats = std::string(KEXO_SOURCE_DIR) + "/data/stats/";

class SilentRenderer : public SceneRenderer {
public:
    void RequestPoolRebuild(int) override {}
    void RebuildPoolsNow(int) override {}
};

// The generated game data in a folder of its own, a device for the models, and the stats tables.
void PrepareGameOnce() {
    static const bool prepared = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kexo-battle-bench";
        std::filesystem::create_directories(folder);
        content::Output generated(folder / "data");
        content::GenerateSoldiers(generated);
        content::GenerateWeapons(generated);
        content::GenerateProjectiles(generated);
        content::GenerateTerrain(generated);
        content::GenerateAnimations(generated);
        std::filesystem::current_path(folder);
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = 32;
        setup.height = 32;
        Graphics::CreateDevice(nullptr, &setup);
        LoadSoldierStats(kStats + "soldiers.txt");
        LoadWeaponStats(kStats + "weapons.txt");
        LoadGrenadeStats(kStats + "grenades.txt");
        LoadProjectileStats(kStats + "projectiles.txt");
        AnimationLibrary::LoadList();
        return true;
    }();
    (void)prepared;
}

struct Battlefield {
    explicit Battlefield(int bots) : perSide(bots / 2) {
        PrepareGameOnce();
        SeedGameRandom(5);
        world.physics.enforceBudget = 0;
        world.LoadTerrain("data\\models\\land\\titleland.mbm");
        for (int i = 0; i < bots; ++i) {
            const int side = 1 + i % 2;
            world.CreateSoldier(0, side, LinePoint(side, i / 2), side == 1 ? 0.0f : 3.14159f);
        }
        world.ai.Init(&world);
    }

    Vec3 LinePoint(int side, int file, float behind = 0.0f) {
        const float x = side == 1 ? -0.5f * kFront - behind : 0.5f * kFront + behind;
        const float y = kFileSpacing * static_cast<float>(file) - kFileSpacing * static_cast<float>(perSide / 2);
        return {x, y, world.terrain.HeightAt(x, y) + 1.0f};
    }

    void Reinforce() {
        for (int side = 1; side <= 2; ++side) {
            for (int file = world.CountAliveInTeam(side); file < perSide; ++file) {
                world.RespawnSoldier(LinePoint(side, file, kReinforcementDepth), side, 0);
            }
        }
    }

    int perSide;
    SilentRenderer renderer;
    World world{&renderer};
};

void BM_WorldFrameWithBots(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)));
    // Into the fight before measuring: the sides have seen each other and close in.
    for (int frame = 0; frame < 120; ++frame) {
        field.world.Update(kFrame);
    }
    int fallen = 0;
    for (auto _ : state) {
        field.world.Update(kFrame);
        benchmark::DoNotOptimize(field.world.soldiers.front()->body.position);
        state.PauseTiming();
        fallen += 2 * field.perSide - field.world.CountAliveInTeam(1) - field.world.CountAliveInTeam(2);
        field.Reinforce();
        state.ResumeTiming();
    }
    state.counters["fallen"] = fallen;
}

}  // namespace

// Runs of the same battle differ by a fifth on a shared machine; the median of five is compared.
BENCHMARK(BM_WorldFrameWithBots)->Arg(8)->Arg(32)->Arg(64)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);
