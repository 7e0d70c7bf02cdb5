// The soldier contact pass of one frame over crowds of growing size spread at one density: every
// soldier against every other, against the grid that tests only the soldiers in reach.
#include "physics/SoldierContact.h"
#include "physics/SoldierGrid.h"
#include "scene/SceneRenderer.h"
#include "units/Soldier.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr float kStep = 0.02f;
constexpr float kSoldiersPerSquareMetre = 0.25f;

class SilentRenderer : public SceneRenderer {
public:
    void RequestPoolRebuild(int) override {}
    void RebuildPoolsNow(int) override {}
};

struct Crowd {
    explicit Crowd(int count) {
        std::mt19937 random(3);
        const float side = std::sqrt(static_cast<float>(count) / kSoldiersPerSquareMetre);
        std::uniform_real_distribution<float> across(0.0f, side);
        std::uniform_real_distribution<float> step(-0.1f, 0.1f);
        for (int i = 0; i < count; ++i) {
            Soldier* soldier = world.CreateSoldier(0, i % 2, {across(random), across(random), 0.0f}, 0.0f);
            soldier->health = 100.0f;
            soldier->collision.radius = 0.5f;
            soldier->collision.centre = soldier->body.position + Vec3{0.0f, 0.0f, 0.9f};
            soldier->body.previousPosition = soldier->body.position - Vec3{step(random), step(random), 0.0f};
            start.push_back(soldier->body);
        }
    }
    void Reset() {
        for (std::size_t i = 0; i < start.size(); ++i) {
            world.soldiers[i]->body = start[i];
        }
    }

    SilentRenderer renderer;
    World world{&renderer};
    std::vector<SoldierBody> start;
};

void BM_SoldierContactsEveryAgainstEvery(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        crowd.Reset();
        for (Soldier* soldier : crowd.world.soldiers) {
            SeparateFromSoldiers(crowd.world, kStep, *soldier);
        }
        benchmark::DoNotOptimize(crowd.world.soldiers.front()->body.position);
    }
}

void BM_SoldierContactsThroughTheGrid(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    SoldierGrid grid;
    for (auto _ : state) {
        crowd.Reset();
        grid.Build(crowd.world.soldiers, IsSlowSoldierFrame(kStep));
        for (std::size_t i = 0; i < crowd.world.soldiers.size(); ++i) {
            SeparateFromSoldiers(grid, kStep, *crowd.world.soldiers[i]);
            grid.Refile(i);
        }
        benchmark::DoNotOptimize(crowd.world.soldiers.front()->body.position);
    }
}

}  // namespace

BENCHMARK(BM_SoldierContactsEveryAgainstEvery)->Arg(32)->Arg(128)->Arg(512);
BENCHMARK(BM_SoldierContactsThroughTheGrid)->Arg(32)->Arg(128)->Arg(512);
