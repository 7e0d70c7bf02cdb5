// A level file loaded into a world with every section read (the game's stats tables loaded, so each
// soldier, weapon and vehicle type takes its own path), played for a second, then emptied again. The
// input's part after a "%%land" line is the land model "land.mbm" that a level names: the first load
// builds the land, its caches and the bots' walk map from it, a second load of the same level reads
// the caches back.
#include "fuzz/EndedThreads.h"
#include "fuzz/GameTables.h"
#include "fuzz/KeepParticlePools.h"
#include "fuzz/LandFuzz.h"
#include "world/World.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    KeepParticlePools();
    GameTables::LoadOnce();
    LandFuzz::FreshFolder();
    std::string level, land;
    LandFuzz::SplitAt(data, size, "%%land", level, land);
    LandFuzz::WriteFile("level.txt", level.empty() ? std::string("\n") : level);
    LandFuzz::WriteFile(LandFuzz::LandPath, land);
    const ThreadsEndedOnReturn threadsEnded;
    World world(nullptr);
    world.setup.gameType = size > 0 ? data[0] % 3 : 0;
    world.LoadLevel("level.txt", LevelAll);
    world.UpdateSpawns(1.0f);
    // A second of play: long enough for the squads to take up their goals.
    for (int frame = 0; frame < 10; ++frame) world.Update(0.1f);
    if (!land.empty()) {
        world.LoadLevel("level.txt", LevelAll);
        world.Update(0.1f);
    }
    return 0;
}
