// The grenade table read from a stats file, then used as a level's play uses it: a soldier set up from
// its first row (a soldier of the game's own tables) on a small land, the player's, his display drawn with the
// grenade's picture and count, a grenade thrown at a bot of the other side and the frames played until its fuse has
// run. A grenade in flight at no position is a finding.
#include "frontend/CGameUI.h"
#include "fuzz/EndedThreads.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/GameTables.h"
#include "fuzz/KeepParticlePools.h"
#include "fuzz/ScreenFuzz.h"
#include "fuzz/ShotChecks.h"
#include "units/PlayerController.h"
#include "units/Soldier.h"
#include "world/GrenadeType.h"
#include "world/World.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr int Frames = 40;
constexpr float FrameSeconds = 0.1f;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ScreenFuzz::Prepare();
    KeepParticlePools();
    GameTables::LoadOnce();
    LoadGrenadeStats(FuzzFiles::Write("grenades.txt", data, size));
    const ThreadsEndedOnReturn threadsEnded;
    World world(nullptr);
    world.LoadLevel(LandFuzz::GroundLevel(), LevelAll);
    PlayerController& controller = PlayerController::Instance();
    controller.world = &world;
    {
        CGameUI hud(&world, nullptr);
        Soldier* thrower = world.CreateSoldier(0, 0, {0, 0, 1.0f}, 0.0f);
        world.CreateSoldier(0, 1, {3.0f, 0, 1.0f}, 0.0f);
        controller.SetSoldier(thrower);
        if (thrower) thrower->ReleaseGrenade();
        for (int frame = 0; frame < Frames; ++frame) {
            world.Update(FrameSeconds);
            ShotChecks::AbortOnEndlessShot(world.projectiles);
            hud.Update(FrameSeconds);
            if (frame % 20 == 0) ScreenFuzz::DrawFrame([&hud] { hud.Draw(); });
        }
        controller.SetSoldier(nullptr);
    }
    controller.world = nullptr;
    return 0;
}
