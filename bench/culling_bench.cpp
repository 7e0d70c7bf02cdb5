// One pass of the culling thread over the benchmark's large level after a minute of a 256-bot
// battle: soldiers fallen and missing limbs (models with hidden bones), their scrap and dropped
// weapons lying about. Measured with the planes of a camera standing among the soldiers, and with
// no camera at all (every model then crosses the zeroed planes and is judged bone by bone). The
// world's memory is pushed out of the caches before each pass, as the frames between passes do.
#include "bench/BenchGame.h"
#include "bench/LargeBattleLevel.h"
#include "core/Random.h"
#include "model/Bone.h"
#include "scene/Camera.h"
#include "scene/VisibilityUpdater.h"
#include "units/Soldier.h"
#include "units/Weapon.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBots = 256;
constexpr int kSoldierTypes = 5;
constexpr int kBattleFrames = 1800;  // a minute of game time at the game's frame

// The large level with both sides at full strength, fought for a minute; the world's own culling
// thread stays off so that the benchmark runs every pass itself.
struct FoughtLevel {
    FoughtLevel() {
        EnterBenchGame("kexo-culling-bench", 64, 48);
        auto height = [this](float x, float y) { return world.terrain.HeightAt(x, y); };
        world.LoadTerrain("data\\models\\land\\land02.mbm");
        std::ofstream("culling_level.txt") << large_battle::LevelText("data\\models\\land\\land02.mbm", true, height);
        SeedGameRandom(11);
        world.physics.enforceBudget = 0;
        world.setup.gameType = GameSlayer;
        world.LoadLevel("culling_level.txt", LevelAll);
        for (int side = 0; side < 2; ++side) {
            for (int rank = world.CountAliveInTeam(side); rank < kBots / 2; ++rank) {
                world.CreateSoldier(rank % kSoldierTypes, side, large_battle::MusterPoint(side, rank, height),
                                    side == 0 ? 0.0f : 3.14159f);
            }
        }
        world.ai.SetSkill(0.7f);
        world.visibility->SetEnabled(false);
        for (int frame = 0; frame < kBattleFrames; ++frame) world.Update(1.0f / 30.0f);
    }

    // Soldiers and weapons whose models hold a hidden bone, which the pass judges node by node.
    int ModelsWithHiddenBones() const {
        int count = 0;
        for (Soldier* soldier : world.soldiers) count += soldier->model.HasHiddenBone() ? 1 : 0;
        for (Weapon* weapon : world.weapons) count += weapon->model.HasHiddenBone() ? 1 : 0;
        return count;
    }

    SilentRenderer renderer;
    World world{&renderer};
};

FoughtLevel& Level() {
    static FoughtLevel* const level = new FoughtLevel;
    return *level;
}

// range(0): 1 with a camera over the middle of the field looking along it, 0 with none.
void BM_CullingPass(benchmark::State& state) {
    FoughtLevel& level = Level();
    VisibilityUpdater& updater = *level.world.visibility;
    Camera camera;
    camera.SetPosition({-60, -20, 40}, true);
    camera.SetTarget({40, 10, 0}, true);
    camera.SetUp({0, 0, 1}, true);
    camera.Apply(nullptr, false);
    updater.SetCurrentPlaneSet(state.range(0) ? 0 : -1);
    updater.BuildFrustum(Matrix4::Perspective(0.78539816f, 0.75f, 1.0f, 12500.0f), 12500.0f, 2.0f, 0);
    // Between two passes the game's frames push the world out of the caches: so does the benchmark.
    std::vector<char> others(std::size_t{64} << 20, 1);
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < others.size(); i += 64) others[i] = static_cast<char>(others[i] + 1);
        benchmark::ClobberMemory();
        state.ResumeTiming();
        updater.RunPasses();
    }
    state.counters["soldiers"] = static_cast<double>(level.world.soldiers.size());
    state.counters["hidden"] = level.ModelsWithHiddenBones();
    state.counters["scrap"] = static_cast<double>(level.world.scrap.size());
    state.counters["weapons"] = static_cast<double>(level.world.weapons.size());
}

}  // namespace

BENCHMARK(BM_CullingPass)->ArgName("camera")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
