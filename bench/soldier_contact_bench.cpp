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

// One frame's contacts of the crowd through the grid, each soldier met right after his own step, as
// the physics steps them.
void ContactPass(Crowd& crowd, SoldierGrid& grid, float frame) {
    crowd.Reset();
    grid.Build(crowd.world.soldiers, IsSlowSoldierFrame(frame));
    for (std::size_t i = 0; i < crowd.world.soldiers.size(); ++i) {
        crowd.world.soldiers[i]->body.stepped = 1;
        SeparateFromSoldiers(grid, frame, *crowd.world.soldiers[i]);
        grid.Refile(i);
    }
    benchmark::DoNotOptimize(crowd.world.soldiers.front()->body.position);
}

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
        ContactPass(crowd, grid, kStep);
    }
}

// The pass through the grid at a frame rate of the game: the crowd of soldiers of the game's size,
// spread as thinly for their size, every one running its stride of that frame in a way of its own,
// as a crowd in battle does.
void BM_SoldierContactsAtFrameRate(benchmark::State& state) {
    constexpr float RunSpeed = 8.0f;
    constexpr float SoldierRadius = 1.3f;
    constexpr float Spread = SoldierRadius / 0.5f;
    const float frame = 1.0f / static_cast<float>(state.range(1));
    Crowd crowd(static_cast<int>(state.range(0)));
    std::mt19937 random(5);
    std::uniform_real_distribution<float> heading(0.0f, 6.2831853f);
    for (std::size_t i = 0; i < crowd.start.size(); ++i) {
        Soldier& soldier = *crowd.world.soldiers[i];
        const float angle = heading(random);
        const Vec3 stride = Vec3{std::cos(angle), std::sin(angle), 0.0f} * (RunSpeed * frame);
        crowd.start[i].position = crowd.start[i].position * Spread;
        crowd.start[i].previousPosition = crowd.start[i].position - stride;
        soldier.collision.radius = SoldierRadius;
        soldier.collision.centre = crowd.start[i].position + Vec3{0.0f, 0.0f, 0.9f};
    }
    SoldierGrid grid;
    for (auto _ : state) {
        ContactPass(crowd, grid, frame);
    }
}

}  // namespace

BENCHMARK(BM_SoldierContactsAtFrameRate)
    ->Args({512, 60})
    ->Args({512, 30})
    ->Args({512, 20})
    ->Args({512, 8})
    ->Args({512, 6})
    ->Args({512, 4});
BENCHMARK(BM_SoldierContactsEveryAgainstEvery)->Arg(32)->Arg(128)->Arg(512);
BENCHMARK(BM_SoldierContactsThroughTheGrid)->Arg(32)->Arg(128)->Arg(512);
