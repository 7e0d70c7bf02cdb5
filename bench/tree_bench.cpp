// The bone pool as a land's trees use it: on the level of a land of two triangles spanning the whole
// reach of the game's lands, whose ground takes trees everywhere, one tree of the game's models (about
// a dozen bones and its collision) grown and felled beside the level's own trees and as many more as
// the row says. The pool takes and frees each bone without walking its blocks, so the time a tree
// takes stays the same however many bones the standing trees hold: compare the rows in one run.
// Beside it, the start of that level (its land, grass, walk map and its bounded trees) against the
// start of the game's land02, each with the caches of its land built.
#include "bench/BenchGame.h"
#include "core/Random.h"
#include "model/BonePool.h"
#include "world/Tree.h"
#include "world/World.h"
#include "world/WorldTypes.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* VastLevel = "vast-level.txt";

void PrepareOnce() {
    static const bool prepared = [] {
        EnterBenchGame("kexo-tree-bench", 32, 32);
        Tree::LoadTemplates();
        std::ofstream("data/models/land/vast.mbm")
            << "RandomID { 0.75 }\n"
               "Mesh { Name { Land } Chunk { Indices { 6 0 1 2 2 1 3 }\n"
               " Vertices { PNT2 4 -4096 -4096 0 0 0 1 0.4 0 4096 -4096 0 0 0 1 0.4 0 -4096 4096 0 0 0 1 0.4 0 "
               "4096 4096 0 0 0 1 0.4 0 } } }\n"
               "Bone { Name { Root } Child { Ground } }\n"
               "Bone { Name { Ground } Mesh { Land } }\n";
        std::ofstream(VastLevel) << "Terrain\ncnt: 1\nfilename\ndata\\models\\land\\vast.mbm\n\n";
        return true;
    }();
    (void)prepared;
}

void BM_TreeBesideStandingTrees(benchmark::State& state) {
    PrepareOnce();
    SeedGameRandom(3);
    SilentRenderer renderer;
    World world(&renderer);
    world.LoadLevel(VastLevel, LevelAll);
    std::vector<std::unique_ptr<Tree>> standing;
    while (static_cast<benchmark::IterationCount>(world.trees.size() + standing.size()) < state.range(0)) {
        standing.push_back(std::make_unique<Tree>());
    }
    for (auto _ : state) {
        Tree tree;
        benchmark::DoNotOptimize(tree.model.Root());
    }
    state.counters["bone_blocks"] = static_cast<double>(BonePool::Instance().BlockCount());
    state.counters["level_trees"] = static_cast<double>(world.trees.size());
}

void BM_LevelStart(benchmark::State& state) {
    PrepareOnce();
    const std::string level =
        state.range(0) == 0 ? std::string(KEXO_SOURCE_DIR) + "/data/levels/land02.txt" : VastLevel;
    SilentRenderer renderer;
    World world(&renderer);
    world.LoadLevel(level, LevelAll);  // the caches of the land, as a second start of the game finds them
    for (auto _ : state) {
        SeedGameRandom(3);
        world.LoadLevel(level, LevelAll);
    }
    state.counters["trees"] = static_cast<double>(world.trees.size());
}

}  // namespace

BENCHMARK(BM_LevelStart)->ArgName("vast")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeBesideStandingTrees)->Arg(0)->Arg(8192)->Arg(32768)->Unit(benchmark::kMicrosecond);
