// One light map pass over a 65 by 65 land (the size of a level's land), with the shadow test of each
// light passing by the land segments beyond the light's segment, against the same pass with the
// nearest hit taken over every segment of the land; the plain search times every 8th row, so its
// whole pass takes eight times its figure.
#include "core/Ray.h"
#include "scene/LightmapShading.h"
#include "tests/world/terrain/SyntheticTerrain.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kLandQuads = 64;
constexpr float kLandSize = 512.0f;
constexpr int kPlainRowStride = 8;

float Hills(float x, float y) { return 12.0f * std::sin(x * 0.02f) * std::cos(y * 0.015f) + 0.01f * x; }
float Bare(float, float) { return 0.0f; }

const Terrain& Land() {
    static Terrain* terrain = [] {
        Terrain* t = new Terrain(nullptr);
        FillTerrain(*t, GridLand(kLandQuads, -kLandSize / 2, -kLandSize / 2, kLandSize, Hills, Bare));
        return t;
    }();
    return *terrain;
}

// A morning sun and its fill light, seen from above the middle of the land.
LightmapInputs Inputs() {
    const float half = kLandSize / 2;
    return {{-half, -half, -20}, {half, half, 30}, {{-3000, -1000, 3800}, {3000, 1000, -3800}}, {0, -40, 60}};
}

void BM_PassStoppingAtTheSegmentEnd(benchmark::State& state) {
    const Terrain& terrain = Land();
    uint8_t bytes[LightmapBytes] = {};
    for (auto _ : state) {
        ComputeLightmapBytes(terrain, Inputs(), bytes, false);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_PassStoppingAtTheSegmentEnd)->Unit(benchmark::kMillisecond);

// The shadow test over every land segment, as a whole-land raycast does it.
int PlainShade(const Terrain& terrain, const LightmapInputs& inputs, Vec3 point) {
    int lit = 0;
    for (const Vec3& light : inputs.lightPositions) {
        Vec3 hit, normal;
        if (terrain.Raycast({light, point - light}, hit, normal, false, false) &&
            std::abs(Vec3::Distance(point, light) - Vec3::Distance(hit, light)) < 0.2f) {
            ++lit;
        }
    }
    return lit;
}

void BM_PassSearchingTheWholeLand(benchmark::State& state) {
    const Terrain& terrain = Land();
    const LightmapInputs inputs = Inputs();
    for (auto _ : state) {
        int lit = 0;
        for (int row = 0; row < LightmapSize; row += kPlainRowStride) {
            for (int cell = 0; cell < LightmapSize; ++cell) {
                Vec3 hit, normal;
                if (terrain.Raycast({LightmapSamplePoint(inputs, row, cell), {0, 0, -1}}, hit, normal, true, false)) {
                    lit += PlainShade(terrain, inputs, hit - normal * 0.01f);
                }
            }
        }
        benchmark::DoNotOptimize(lit);
    }
}
BENCHMARK(BM_PassSearchingTheWholeLand)->Unit(benchmark::kMillisecond);

}  // namespace
