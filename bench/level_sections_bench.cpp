// The start of a hostile level of a million generic rows (54 MB, of which a section reads 512)
// against one plain pass over the same file's lines, in one run: the level's sections are found in
// one pass, so the load should cost a small multiple of the plain pass, not one pass a section.
#include "core/TextLine.h"
#include "world/World.h"
#include "world/WorldTypes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kRows = 1000000;

// The level, written once a run in the system's temporary folder and removed when the run ends.
struct LevelFile {
    std::string path;
    ~LevelFile() { std::remove(path.c_str()); }
};

const std::string& MillionRowLevel() {
    static const LevelFile level{[] {
        const std::string name = (std::filesystem::temp_directory_path() / "kexo-million-row-level.txt").string();
        std::string text = "Terrain\ncnt: 0\nfilename\n\nGeneric\ncnt: " + std::to_string(kRows) + "\nh\n";
        const std::string row = "data\\models\\objects\\crate.mbm\t1\t(3.00,4.00,0.00)\t0.00\n";
        text.reserve(text.size() + row.size() * kRows + 512);
        for (int i = 0; i < kRows; ++i) text += row;
        text += "\n";
        for (const char* section : {"Soldiers", "Vehicles", "Dropped Items", "Spawns", "Goals", "Waters", "Grasses",
                                    "Trees", "Flags", "ControlPoints"})
            text += std::string(section) + "\ncnt: 0\nh\n\n";
        std::ofstream(name, std::ios::binary) << text;
        return name;
    }()};
    return level.path;
}

void BM_MillionRowLevelStart(benchmark::State& state) {
    const std::string& path = MillionRowLevel();
    for (auto _ : state) {
        World world(nullptr);
        benchmark::DoNotOptimize(world.LoadLevel(path, LevelAll));
    }
}

void BM_OnePlainPassOverItsLines(benchmark::State& state) {
    const std::string& path = MillionRowLevel();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        std::size_t lines = 0;
        while (ReadTextLine(in, line)) ++lines;
        benchmark::DoNotOptimize(lines);
    }
}

BENCHMARK(BM_MillionRowLevelStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnePlainPassOverItsLines)->Unit(benchmark::kMillisecond);

}  // namespace
