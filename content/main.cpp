// kexo-content: writes every generated asset of the game into the folder given on the command
// line (the future data\ folder of the game). The same files come out on every run.
#include "content/Generators.h"
#include "content/Output.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// A job gets nothing but the shared Output, so it can run on whichever thread is free; the name
// serves the timing line.
struct Job {
    const char* name;
    void (*generate)(content::Output&);
};

// Longest first, so that the music does not start last on a machine with few cores.
constexpr Job Jobs[] = {
    {"battle music", content::GenerateBattleMusic},
    {"title music", content::GenerateTitleMusic},
    {"voices", content::GenerateVoices},
    {"effect sounds", content::GenerateEffectSounds},
    {"terrain textures", content::GenerateTerrainTextures},
    {"effect textures", content::GenerateEffectTextures},
    {"interface pictures", content::GenerateInterfacePictures},
    {"soldiers", content::GenerateSoldiers},
    {"weapons", content::GenerateWeapons},
    {"projectiles", content::GenerateProjectiles},
    {"vehicles", content::GenerateVehicles},
    {"trees", content::GenerateTrees},
    {"sky", content::GenerateSky},
    {"terrain", content::GenerateTerrain},
    {"other models", content::GenerateMiscModels},
    {"animations", content::GenerateAnimations},
    {"fonts", content::GenerateFonts},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    content::Output output(argv[1]);

    // Each increment hands out an index once, so no job runs twice. Every worker makes one last
    // fetch past the end: 17 jobs and 8 workers leave the counter at 25.
    std::atomic<size_t> nextJob{0};
    // The lambda holds references to output and nextJob, so both must outlive the threads.
    // Generators call the same Output from several threads at once.
    auto worker = [&] {
        for (size_t i = nextJob++; i < std::size(Jobs); i = nextJob++) {
            const auto jobStart = std::chrono::steady_clock::now();
            Jobs[i].generate(output);
            const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - jobStart;
            std::printf("  %-20s %6.2f s\n", Jobs[i].name, seconds.count());
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, and the outer max turns that
    // into one thread. So 0 gives 1, 4 gives 4 and 16 gives 8.
    const unsigned threadCount = std::max(1u, std::min(std::thread::hardware_concurrency(), 8u));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < threadCount; ++i) {
        threads.emplace_back(worker);
    }
    // Joining comes before the failures and counts are read, so they cover the finished run;
    // destroying a thread that is still joinable would end the program.
    for (std::thread& thread : threads) {
        thread.join();
    }

    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    const std::vector<std::string> failures = output.Failures();
    for (const std::string& failure : failures) {
        std::fprintf(stderr, "error: %s\n", failure.c_str());
    }
    std::printf("%d files made in %s in %.2f s, %d of them new or changed\n", output.FileCount(), argv[1],
                seconds.count(), output.WrittenCount());
    // The exit status is 1 if at least one failure was recorded, while 2 is kept for wrong usage.
    return failures.empty() ? 0 : 1;
}
