// One world frame of two bot sides facing each other across open ground, at growing sizes: the
// squads' ticks, the bots' sight, aim and moves, and the physics of their soldiers.
#include "core/Random.h"
#include "scene/SceneRenderer.h"
#include "units/Soldier.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFront = 40.0f;  // distance between the two lines
constexpr float kFileSpacing = 3.0f;

class SilentRenderer : public SceneRenderer {
public:
    void RequestPoolRebuild(int) override {}
    void RebuildPoolsNow(int) override {}
};

struct Battlefield {
    explicit Battlefield(int bots) {
        SeedGameRandom(5);
        for (int i = 0; i < bots; ++i) {
            const int side = 1 + i % 2;
            const float x = side == 1 ? -0.5f * kFront : 0.5f * kFront;
            Soldier* soldier = world.CreateSoldier(0, side, {x, kFileSpacing * static_cast<float>(i / 2), 0.0f},
                                                   side == 1 ? 0.0f : 3.14159f);
            soldier->health = 100.0f;
        }
        world.ai.Init(&world);
    }

    SilentRenderer renderer;
    World world{&renderer};
};

void BM_WorldFrameWithBots(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        field.world.Update(kFrame);
        benchmark::DoNotOptimize(field.world.soldiers.front()->body.position);
    }
}

}  // namespace

BENCHMARK(BM_WorldFrameWithBots)->Arg(8)->Arg(32)->Arg(64);
