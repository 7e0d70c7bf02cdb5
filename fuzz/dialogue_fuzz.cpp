// A dialogue file read into a world's dialogue queue, which then runs through its lines, each shown
// by the display as the game draws it.
#include "frontend/CGameUI.h"
#include "fuzz/EndedThreads.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/KeepParticlePools.h"
#include "fuzz/ScreenFuzz.h"
#include "world/World.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ScreenFuzz::Prepare();
    KeepParticlePools();
    const std::string path = FuzzFiles::Write("dialogue.txt", data, size);
    const ThreadsEndedOnReturn threadsEnded;
    World world(nullptr);
    CGameUI hud(&world, nullptr);
    world.LoadDialogue(path);
    world.dialogue.Start();
    for (int i = 0; i < 4; ++i) {
        hud.Update(0.5f);
        ScreenFuzz::DrawFrame([&hud] { hud.Draw(); });
        world.dialogue.Update(100.0f);
    }
    return 0;
}
