// The soldier, weapon, vehicle and projectile tables, each read from the same input, then a level's
// start and play on a small land: a soldier of each of the first types set up with his weapon, the
// first one the player's, the others the bots of both sides close by pulling their triggers, everyone
// jumping whenever he stands, frames played and the display drawn with the player's figures. A
// soldier or a shot in flight left at no position is a finding.
#include "frontend/CGameUI.h"
#include "fuzz/EndedThreads.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/KeepParticlePools.h"
#include "fuzz/ScreenFuzz.h"
#include "fuzz/ShotChecks.h"
#include "units/PlayerController.h"
#include "units/ProjectileType.h"
#include "units/Soldier.h"
#include "units/SoldierType.h"
#include "units/VehicleType.h"
#include "units/WeaponType.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <cstddef>
#include <cstdint>

namespace {

constexpr int Frames = 10;
constexpr float FrameSeconds = 0.1f;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ScreenFuzz::Prepare();
    SoldierTypes.clear();
    WeaponTypes.clear();
    VehicleTypes.clear();
    ProjectileTypes.clear();
    LoadSoldierStats(FuzzFiles::Write("soldiers.txt", data, size));
    LoadWeaponStats(FuzzFiles::Write("weapons.txt", data, size));
    LoadVehicleStats(FuzzFiles::Write("vehicles.txt", data, size));
    LoadProjectileStats(FuzzFiles::Write("projectiles.txt", data, size));
    KeepParticlePools();
    const ThreadsEndedOnReturn threadsEnded;
    World world(nullptr);
    world.LoadLevel(LandFuzz::GroundLevel(), LevelAll);
    PlayerController& controller = PlayerController::Instance();
    controller.world = &world;
    {
        CGameUI hud(&world, nullptr);
        for (int type = 0; type < std::min<int>(3, static_cast<int>(SoldierTypes.size())); ++type) {
            Soldier* soldier = world.CreateSoldier(type, type % 2, {4.0f * static_cast<float>(type), 0, 1.0f},
                                                   type % 2 == 0 ? 0.0f : 3.14159f);
            if (type == 0) controller.SetSoldier(soldier);
        }
        for (int frame = 0; frame < Frames; ++frame) {
            // The bots pull their triggers (the models that would let the shots go are not here).
            for (Soldier* soldier : world.soldiers) {
                if (soldier != controller.soldier) soldier->FireWeapon();
                soldier->Jump();
            }
            world.Update(FrameSeconds);
            ShotChecks::AbortOnEndlessShot(world.projectiles);
            // The cameras follow a soldier and the scene draws around him: one at no position is a finding.
            for (const Soldier* soldier : world.soldiers) {
                const Vec3 at = soldier->body.position;
                if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z)) std::abort();
            }
            hud.Update(FrameSeconds);
            if (frame % 5 == 4) ScreenFuzz::DrawFrame([&hud] { hud.Draw(); });
        }
        controller.SetSoldier(nullptr);
    }
    controller.world = nullptr;
    return 0;
}
