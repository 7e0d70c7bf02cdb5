// A dialogue file read into a world's dialogue queue, which then runs through its lines.
#include "fuzz/FuzzFiles.h"
#include "fuzz/KeepParticlePools.h"
#include "world/World.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    KeepParticlePools();
    const std::string path = FuzzFiles::Write("dialogue.txt", data, size);
    World world(nullptr);
    world.LoadDialogue(path);
    world.dialogue.Start();
    for (int i = 0; i < 4; ++i) world.dialogue.Update(100.0f);
    return 0;
}
