// A level file loaded into a world with every section read (the game's stats tables loaded, so each
// soldier, weapon and vehicle type takes its own path), stepped, then emptied again.
#include "fuzz/FuzzFiles.h"
#include "fuzz/GameTables.h"
#include "fuzz/KeepParticlePools.h"
#include "world/World.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    KeepParticlePools();
    GameTables::LoadOnce();
    const std::string path = FuzzFiles::Write("level.txt", data, size);
    World world(nullptr);
    world.setup.gameType = size > 0 ? data[0] % 3 : 0;
    world.LoadLevel(path, LevelAll);
    world.UpdateSpawns(1.0f);
    world.Update(0.1f);
    return 0;
}
