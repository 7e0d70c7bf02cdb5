// The particle pools and updates at a heavy battle's load: lending into a pool whose released
// effects left 200 small gaps against lending from a fresh pool, and a frame's update of 100
// rocket trails and 20 grenade explosions (about 5000 particles).
#include "core/Random.h"
#include "scene/ParticleManager.h"
#include "scene/ParticlePools.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void LendAndReturn(benchmark::State& state, bool fragmented) {
    AcquireParticlePools();
    std::vector<Effect> owners(400);
    std::vector<Particle*> out;
    if (fragmented) {
        for (Effect& owner : owners) ParticlePoolAllocate(&owner, 1, out, 10);
        for (std::size_t i = 0; i < owners.size(); i += 2) ParticlePoolRelease(&owners[i], 1);
    }
    Effect borrower;
    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(ParticlePoolAllocate(&borrower, 1, out, 40));
        ParticlePoolRelease(&borrower, 1);
    }
    ReleaseParticlePools();
}

void BM_LendFromFreshPool(benchmark::State& state) { LendAndReturn(state, false); }
void BM_LendIntoFragmentedPool(benchmark::State& state) { LendAndReturn(state, true); }
BENCHMARK(BM_LendFromFreshPool);
BENCHMARK(BM_LendIntoFragmentedPool);

void BM_UpdateABattlesEffects(benchmark::State& state) {
    SeedGameRandom(1);
    ParticleManager manager;
    manager.Update(0.0f);
    EffectParams params;
    for (int i = 0; i < 100; ++i) manager.Spawn(EffectKind::RocketTrail, params);
    for (int i = 0; i < 20; ++i) manager.Spawn(EffectKind::Explosion, params);
    for (int i = 0; i < 30; ++i) manager.Update(0.05f);  // the trails fill their rings
    for (auto _ : state) manager.Update(0.0001f);
}
BENCHMARK(BM_UpdateABattlesEffects);

}  // namespace
