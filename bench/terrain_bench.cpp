// Terrain building: the binned grid sampling, lower-detail resampling and collision-cell
// assignment against the plain walks over every triangle on a 129 by 129 land, and a whole first
// build and a warm load from the caches through Terrain::Load of the largest square land one model
// chunk holds (105 by 105 vertices: 16-bit indices), and short foot rays on it against plain ones.
// The slowest plain walks time a regular share of their work and report the whole.
#include "model/Model.h"
#include "render/Graphics.h"
#include "render/Setup.h"
#include "tests/world/terrain/SyntheticTerrain.h"
#include "world/terrain/TerrainSampling.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <unistd.h>

namespace {

// One step between neighbouring vertices is 512 / 128 = 4 units with the land size below.
constexpr int kLandQuads = 128;   // 129 by 129 vertices
// 104 * 104 quads of 6 indices make 64896. One more quad a side would need 105 * 105 * 6 = 66150,
// past the 65535 that 16 bits can count.
constexpr int kModelQuads = 104;  // 105 by 105 vertices, 64896 indices
// The lands are centred on the origin, so they run from -256 to 256 on both axes; BM_CellsBinned
// repeats those bounds as literals and has to change with this.
constexpr float kLandSize = 512.0f;
// The plain grid walk times every 4th row, the plain cell walk every 16th cell.
constexpr int kPlainRowStride = 4;
// The measured time is multiplied back by the stride, which is exact only when the stride divides
// the count: of 100 cells, 7 would be walked and reported as 112.
constexpr int kPlainCellStride = 16;

// Within the land the waves stay in -12 to 12 and the slope adds at most 2.56 either way. FootRays
// calls this again to place its rays just above the ground, so the model and the rays must share
// it.
float Hills(float x, float y) { return 12.0f * std::sin(x * 0.02f) * std::cos(y * 0.015f) + 0.01f * x; }
// Swings between 0.05 and 0.95, so it never reaches 0 or 1.
float Kinds(float x, float y) { return 0.5f + 0.45f * std::sin((x + y) * 0.01f); }

// Built on the first call and shared from then on. The benchmarks using it first call it in their
// setup, through PlaceTerrain or FillTerrain, which keeps the building out of the measured loops.
const TerrainGeometry& Land() {
    static const TerrainGeometry land = GridLand(kLandQuads, -kLandSize / 2, -kLandSize / 2, kLandSize, Hills, Kinds);
    return land;
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Gives the terrain only its bounds, without loading a model. The plain walks read minX, minY,
// width and depth from it, so this has to run before they lay out their sample points.
void PlaceTerrain(Terrain& terrain) {
    std::vector<Vec3> points;
    for (const TerrainVertex& v : Land().vertices) {
        points.push_back(v.position);
    }
    terrain.ComputeBounds(points);
}

void BM_GridsBinned(benchmark::State& state) {
    Terrain terrain(nullptr);
    PlaceTerrain(terrain);
    for (auto _ : state) {
        terrain.BuildGrids(Land().vertices, Land().indices);
        benchmark::DoNotOptimize(terrain.heightGrid.data());
    }
}

// The grid samples by the plain walk: every ray against every triangle until the first hit.
void BM_GridsPlain(benchmark::State& state) {
    Terrain terrain(nullptr);
    PlaceTerrain(terrain);
    const int triangles = static_cast<int>(Land().indices.size() / 3);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        float sum = 0.0f;
        // Skips rows rather than columns, so each timed row still crosses the full width of the
        // land.
        for (int iy = 0; iy < Terrain::kGridSize; iy += kPlainRowStride) {
            for (int ix = 0; ix < Terrain::kGridSize; ++ix) {
                TerrainVertex v;
                // ix stops at kGridSize - 1, so the last column lies one step short of the far
                // edge; the rows do the same.
                const float x = terrain.minX + static_cast<float>(ix) * terrain.width / Terrain::kGridSize;
                const float y = terrain.minY + static_cast<float>(iy) * terrain.depth / Terrain::kGridSize;
                if (SampleMeshAt(Land().vertices.data(), Land().indices.data(), triangles, DownRay(x, y), v)) {
                    sum += v.position.z;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
        // The time of a quarter of the rows is scaled up to the whole grid. The value counts only
        // because the benchmark is registered with UseManualTime.
        state.SetIterationTime(Seconds(start) * kPlainRowStride);
    }
}

void BM_ResampleBinned(benchmark::State& state) {
    Terrain terrain(nullptr);
    PlaceTerrain(terrain);
    for (auto _ : state) {
        // A new geometry for each pass, so no pass profits from memory the one before it left in
        // the vector; making and freeing it is part of the time.
        TerrainGeometry lower;
        terrain.ResampleMesh(lower, Land(), 0.7f);
        benchmark::DoNotOptimize(lower.vertices.data());
    }
}

// The resampling grid's points by the plain walk (the grid of ResampleMesh for this land).
void BM_ResamplePlain(benchmark::State& state) {
    Terrain terrain(nullptr);
    PlaceTerrain(terrain);
    // With bounds of 512 by 512 and 16641 vertices, k is about 0.019, the margins mx and my about
    // 9.75, and the square roots below cut down to 71 columns and 71 rows.
    const float k = 0.3f * static_cast<float>(Land().vertices.size()) / (terrain.width * terrain.depth);
    // The margin widens the grid past the land on all four sides, so the outer points hit nothing
    // and cost a walk over all the triangles.
    const float mx = terrain.width * k, my = terrain.depth * k;
    const float w = terrain.width + 2 * mx, d = terrain.depth + 2 * my;
    const int columns = static_cast<int>(std::sqrt(w * mx)), rows = static_cast<int>(std::sqrt(d * my));
    const int triangles = static_cast<int>(Land().indices.size() / 3);
    // This walk covers its whole grid, so it needs neither a stride nor a manual time.
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < columns; ++j) {
                TerrainVertex v;
                const float x = terrain.minX - mx + w * static_cast<float>(j) / static_cast<float>(columns);
                const float y = terrain.minY - my + d * static_cast<float>(i) / static_cast<float>(rows);
                hits += SampleMeshAt(Land().vertices.data(), Land().indices.data(), triangles, DownRay(x, y), v);
            }
        }
        benchmark::DoNotOptimize(hits);
    }
}

void BM_CellsBinned(benchmark::State& state) {
    Terrain terrain(nullptr);
    FillTerrain(terrain, Land());
    for (auto _ : state) {
        // These bounds are half of kLandSize either way from the origin.
        terrain.collision.AssignCells(-256, -256, 256, 256);
        benchmark::DoNotOptimize(terrain.collision.cells.size());
    }
}

// Every cell against every triangle.
void BM_CellsPlain(benchmark::State& state) {
    Terrain terrain(nullptr);
    FillTerrain(terrain, Land());
    const TerrainCollision& grid = terrain.collision;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::size_t pairs = 0, cell = 0;
        // Walks the cells FillTerrain left in the map, so only cells that already exist are timed.
        for (const auto& [key, list] : grid.cells) {
            // The counter goes up for skipped cells too, so cells 0, 16, 32 and so on are filled.
            if (cell++ % kPlainCellStride != 0) continue;
            // A separate list takes the result, which leaves the terrain's own cell lists as they
            // were.
            CellList filled;
            grid.FillCell(filled, key.x, key.y);
            pairs += filled.size();
        }
        benchmark::DoNotOptimize(pairs);
        state.SetIterationTime(Seconds(start) * kPlainCellStride);
    }
}

// A device over the host's GL stand-in and a scratch folder holding the land model.
class LandFolder {
public:
    // The order matters: the working directory is remembered before it changes, and the data
    // folder and the model are then made by relative paths inside the scratch folder. The && chain
    // stops at the first step that fails.
    LandFolder() {
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = 32;
        setup.height = 32;
        ready = Graphics::CreateDevice(nullptr, &setup);
        // A writable array, because mkdtemp replaces the X's in place.
        char pattern[] = "/tmp/kexo-terrain-bench-XXXXXX";
        folder = mkdtemp(pattern);
        char cwd[4096];
        previous = getcwd(cwd, sizeof cwd) ? cwd : ".";
        ready = ready && chdir(folder.c_str()) == 0 && std::system("mkdir -p data/models") == 0;
        WriteLand();
    }
    // Steps out of the scratch folder before deleting it; if the step back fails, the folder is
    // left on disk. Cached models are dropped while the device still exists.
    ~LandFolder() {
        Model::ClearCache();
        if (chdir(previous.c_str()) == 0) {
            std::system(("rm -rf " + folder).c_str());
        }
        Graphics::ReleaseDevice();
    }
    // The path is relative, so this is meant for the time a ready LandFolder lives, when the
    // working directory is its scratch folder.
    static void RemoveCaches() { std::system("rm -rf gen/terrain"); }

    // Covers the device, the change of folder and the data folder, but not the writing of the
    // model, which shows only when Load is called.
    bool ready = false;

private:
    // Writes a text model in which each list is preceded by its count. The bones at the end tie it
    // together: Root has the child Ground, and Ground carries the mesh Land.
    static void WriteLand() {
        std::FILE* file = std::fopen("data/models/land.mbm", "w");
        if (!file) return;
        const TerrainGeometry land = GridLand(kModelQuads, -kLandSize / 2, -kLandSize / 2, kLandSize, Hills, Kinds);
        std::fprintf(file, "RandomID { 0.5 }\nMesh { Name { Land } Chunk { Indices { %zu", land.indices.size());
        for (uint16_t index : land.indices) std::fprintf(file, " %u", static_cast<unsigned>(index));
        std::fprintf(file, " }\nVertices { PNT2 %zu\n", land.vertices.size());
        for (const TerrainVertex& v : land.vertices) {
            // Eight numbers a vertex: position, normal, the attribute and a constant 0. %g keeps
            // six significant digits, so -251.076923 is stored as -251.077.
            std::fprintf(file, "%g %g %g %g %g %g %g 0\n", v.position.x, v.position.y, v.position.z, v.normal.x,
                         v.normal.y, v.normal.z, v.attribute);
        }
        std::fprintf(file, "} } }\nBone { Name { Root } Child { Ground } }\nBone { Name { Ground } Mesh { Land } }\n");
        std::fclose(file);
    }

    std::string folder;
    std::string previous;
};

void BM_FirstBuild(benchmark::State& state) {
    LandFolder folder;
    if (!folder.ready) {
        state.SkipWithError("no device");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Without this, every pass after the first would find the caches the first one wrote and
        // measure a warm load.
        LandFolder::RemoveCaches();
        Terrain terrain(nullptr);
        state.ResumeTiming();
        // The segment count is checked as well, so a load that yields a different division of the
        // land ends the run instead of giving a time.
        if (!terrain.Load("data\\models\\land.mbm") || terrain.segments.size() != 64) {
            state.SkipWithError("the land did not build");
            return;
        }
    }
}

void BM_WarmLoad(benchmark::State& state) {
    LandFolder folder;
    if (!folder.ready) {
        state.SkipWithError("no device");
        return;
    }
    {
        // This load leaves the caches behind for the measured ones. Its own scope destroys the
        // terrain before timing starts, and its result needs no check since the loop checks each
        // load.
        Terrain first(nullptr);
        first.Load("data\\models\\land.mbm");
    }
    for (auto _ : state) {
        state.PauseTiming();
        Terrain terrain(nullptr);
        state.ResumeTiming();
        if (!terrain.Load("data\\models\\land.mbm") || terrain.segments.size() != 64) {
            state.SkipWithError("the land did not load");
            return;
        }
    }
}

// A foot's reach down to the ground at points over the whole land: the short cast the footsteps
// make, against the same rays over every segment without a reach.
void FootRays(benchmark::State& state, float reach) {
    LandFolder folder;
    if (!folder.ready) {
        state.SkipWithError("no device");
        return;
    }
    Terrain terrain(nullptr);
    if (!terrain.Load("data\\models\\land.mbm")) {
        state.SkipWithError("the land did not load");
        return;
    }
    constexpr int kSide = 64;
    // 512 / 64 = 8 units between rays, 4096 rays a pass.
    const float step = kLandSize / kSide;
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSide * kSide; ++i) {
            // The uneven fractions keep the points off the borders of the 8-unit squares: the
            // first ray stands at x = -253.04, y = -251.12.
            const float x = -kLandSize / 2 + step * (static_cast<float>(i % kSide) + 0.37f);
            const float y = -kLandSize / 2 + step * (static_cast<float>(i / kSide) + 0.61f);
            Vec3 point, normal;
            // The ray starts 0.5 above the curve, so a reach of 0.8 ends 0.3 below it. That slack
            // is needed because the flat triangles do not follow the curve exactly.
            hits += terrain.Raycast({{x, y, Hills(x, y) + 0.5f}, {0, 0, -1}}, point, normal, false, false, reach);
        }
    }
    benchmark::DoNotOptimize(hits);
    // Counts single rays, so the report also gives rays per second.
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_FootRaysNear(benchmark::State& state) { FootRays(state, 0.8f); }
// An infinite reach sets no limit on the ray, which makes this the baseline for the short one.
void BM_FootRaysPlain(benchmark::State& state) { FootRays(state, std::numeric_limits<float>::infinity()); }

BENCHMARK(BM_GridsBinned)->Unit(benchmark::kMillisecond);
// One iteration, as the walk is slow; UseManualTime makes the report take the scaled time from
// SetIterationTime.
BENCHMARK(BM_GridsPlain)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_ResampleBinned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResamplePlain)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CellsBinned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellsPlain)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_FirstBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WarmLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FootRaysNear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FootRaysPlain)->Unit(benchmark::kMillisecond);

}  // namespace
