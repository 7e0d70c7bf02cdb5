// Path searches on a 256 by 256 walkability grid of rolling hills with a few walls, between fixed
// pseudo-random cell pairs: searches per second across the map and over short hops between ground
// cells, and over short hops to goals inside walls.
#include "units/ai/NavGrid.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int GridSize = 256;

NavGrid HillGrid() {
    NavGrid grid(GridSize, GridSize, 5);
    for (int row = 0; row < GridSize; ++row) {
        for (int column = 0; column < GridSize; ++column) {
            const float hills =
                20.0f * std::sin(static_cast<float>(column) * 0.05f) * std::cos(static_cast<float>(row) * 0.04f);
            // Every 32nd column is a wall with a gap every 64 rows.
            const bool wall = column % 32 == 16 && row % 64 > 8;
            grid.SetHeight(column, row, wall ? NavGrid::HoleHeight : static_cast<int>(hills) + 40);
        }
    }
    return grid;
}

enum class Goals { OnGround, InWalls };

bool IsWall(const NavGrid& grid, int cell) {
    return grid.heights[static_cast<std::size_t>(cell)] == NavGrid::HoleHeight;
}

// Start cells on the ground; goal cells on the ground, or in walls where a case asks for that.
std::vector<std::pair<int, int>> CellPairs(const NavGrid& grid, int count, int maxHop, Goals goals) {
    std::vector<std::pair<int, int>> pairs;
    std::uint32_t state = 12345u;
    auto next = [&state](int range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(range));
    };
    while (static_cast<int>(pairs.size()) < count) {
        const int column = next(GridSize);
        const int row = next(GridSize);
        const int toColumn = std::min(GridSize - 1, std::max(0, column + next(2 * maxHop + 1) - maxHop));
        const int toRow = std::min(GridSize - 1, std::max(0, row + next(2 * maxHop + 1) - maxHop));
        const int start = row * GridSize + column;
        const int goal = toRow * GridSize + toColumn;
        if (!IsWall(grid, start) && IsWall(grid, goal) == (goals == Goals::InWalls)) {
            pairs.emplace_back(start, goal);
        }
    }
    return pairs;
}

void Search(benchmark::State& state, int maxHop, Goals goals = Goals::OnGround) {
    NavGrid grid = HillGrid();
    const std::vector<std::pair<int, int>> pairs = CellPairs(grid, 64, maxHop, goals);
    std::size_t i = 0;
    std::int64_t found = 0;
    for (auto _ : state) {
        const auto [start, goal] = pairs[i++ % pairs.size()];
        found += grid.FindPath(start, goal) ? 1 : 0;
        benchmark::DoNotOptimize(grid.path.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void BM_NavSearchAcrossMap(benchmark::State& state) { Search(state, GridSize); }
void BM_NavSearchShortHop(benchmark::State& state) { Search(state, 20); }
// A goal inside a wall is never reached: the search floods all it can reach first.
void BM_NavSearchShortHopIntoWall(benchmark::State& state) { Search(state, 20, Goals::InWalls); }

}  // namespace

BENCHMARK(BM_NavSearchAcrossMap);
BENCHMARK(BM_NavSearchShortHop);
BENCHMARK(BM_NavSearchShortHopIntoWall);
