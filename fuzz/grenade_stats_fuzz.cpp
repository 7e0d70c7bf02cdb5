// The grenade table read from a stats file, and a soldier set up from its first row.
#include "fuzz/FuzzFiles.h"
#include "fuzz/KeepParticlePools.h"
#include "world/GrenadeType.h"
#include "world/World.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    KeepParticlePools();
    LoadGrenadeStats(FuzzFiles::Write("grenades.txt", data, size));
    World world(nullptr);
    world.CreateSoldier(0, 0, {0, 0, 0}, 0.0f);
    return 0;
}
