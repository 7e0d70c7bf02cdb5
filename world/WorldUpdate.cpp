/*
 * Advances the whole world by one frame under the world lock: soldiers think, vehicles and
 * projectiles step, physics runs, soldiers animate, and then scrap, bots, scenery, dropped items,
 * effects and terrain follow. Three times drive the steps: the raw frame time, the simulation's
 * time, which is zero while the simulation stands, and a bot time that is also zero while the AI
 * is off. Standing still mostly means stepping with zero time, not skipping the call. Each step is
 * reported to the observer just before it runs, if one is set.
 */
#include "world/World.h"

#include "app/DebugPane.h"
#include "core/ScopedLock.h"
#include "scene/VisibilityUpdater.h"
#include "units/PlayerController.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"
#include "world/Tree.h"

namespace {

constexpr float kGameClockRate = 30.0f;
constexpr float kPhysicsBudget = 100.0f;
// A full day from 0 to 1 takes about 30 units of dt (1 / 0.0333).
constexpr float kDayRate = 0.0333f;

// Steps every item of a list that has not fallen out of the world and returns those that have; the
// list is not changed while it is walked.
template <typename T, typename StepFn>
std::vector<T*> StepLying(const std::vector<T*>& items, StepFn step) {
    // An item that sinks below the limit during its own step is returned on the next call, since
    // the height is tested first.
    std::vector<T*> fallen;
    for (T* item : items) {
        if (item->GetPosition().z < FallenOutHeight) {
            fallen.push_back(item);
        } else {
            step(item);
        }
    }
    return fallen;
}

}  // namespace

void World::Traced(UpdateStep step, float dt, const void* object) {
    if (updateObserver) {
        updateObserver->OnStep(step, dt, object);
    }
}

void World::Update(float dt) {
    // The render threads read the bones and bodies this moves; they hold the world lock to do so.
    ScopedLock worldGuard(lock);
    const float simDt = simulationRunning ? dt : 0.0f;
    const bool aiSwitchOn = DebugPane::IsOn(DebugPaneState::Ai);
    const float aiDt = aiSwitchOn && aiEnabled && simDt != 0.0f ? simDt : 0.0f;
    PlayerController& player = PlayerController::Instance();
    // The player's own soldier runs on the simulation's time while the player drives it.
    auto soldierDt = [&](const Soldier* soldier) {
        // With input disabled the player's soldier falls back to the bots' time, so it stands
        // still whenever they do.
        return soldier == player.soldier && player.inputEnabled ? simDt : aiDt;
    };

    if (setup.gameType == GameSlayer || setup.gameType == GameFlag) {
        gameClock += simDt * kGameClockRate;
    }
    {
        // Nothing that lies about moves while the soldiers think: their pickups share one filing.
        const PickupPass::Scope pickups(physics.pickupPass);
        // A think may add a soldier (a build from scrap): walk by index over the soldiers there were.
        const std::size_t thinking = soldiers.size();
        // The count is fixed beforehand, so a soldier added by a think first thinks next frame,
        // and no think may shrink the list.
        for (std::size_t i = 0; i < thinking; ++i) {
            Soldier* soldier = soldiers[i];
            if (soldier->health > 0.0f) {
                Traced(UpdateStep::Think, soldierDt(soldier), soldier);
                soldier->Think(soldierDt(soldier));
            }
        }
    }
    DebugPane::SetHookInt("soldiercount", static_cast<int>(soldiers.size()));
    for (Vehicle* vehicle : vehicles) {
        Traced(UpdateStep::Simulate, simDt, vehicle);
        vehicle->Simulate(simDt);
    }
    DebugPane::SetHookInt("vehiclecount", static_cast<int>(vehicles.size()));
    Traced(UpdateStep::Projectiles, simDt, nullptr);
    projectiles.Update(simDt);

    // Physics gets the raw frame time even while the simulation stands; the zero budget below is
    // what tells it so.
    physics.dt = dt;
    const float budget = simDt > 0.0f ? kPhysicsBudget : 0.0f;
    Traced(UpdateStep::Physics, budget, nullptr);
    physics.Step(true, budget);

    // Counted afresh, so soldiers added by this frame's thinks are already animated.
    const std::size_t animated = soldiers.size();
    for (std::size_t i = 0; i < animated; ++i) {
        Soldier* soldier = soldiers[i];
        if (soldier->health > 0.0f) {
            Traced(UpdateStep::Animate, soldierDt(soldier), soldier);
            soldier->Animate(soldierDt(soldier));
        }
    }
    Traced(UpdateStep::Scrap, simDt, nullptr);
    UpdateScrap(simDt);
    {
        // worldGuard already holds this lock, so it must let the same thread enter again.
        ScopedLock guard(lock);
        if (aiSwitchOn && aiEnabled) {
            Traced(UpdateStep::Ai, simDt, nullptr);
            ai.Update(simDt);
        }
    }
    for (Tree* tree : trees) {
        Traced(UpdateStep::Trees, simDt, tree);
        tree->Update(simDt);
    }
    for (GenericObject* object : genericObjects) {
        Traced(UpdateStep::Generic, simDt, object);
        object->Update(simDt);
    }
    DebugPane::SetHookInt("genericcount", static_cast<int>(genericObjects.size()));
    {
        ScopedLock guard(lock);
        const std::vector<Weapon*> fallenWeapons = StepLying(droppedWeapons, [&](Weapon* weapon) {
            Traced(UpdateStep::DroppedWeapon, simDt, weapon);
            weapon->Update(simDt);
        });
        // Taken before the removal below, so the count still includes the weapons that have just
        // fallen out.
        DebugPane::SetHookInt("droppedweaponcount", static_cast<int>(droppedWeapons.size()));
        for (Weapon* weapon : fallenWeapons) {
            RemoveWeapon(weapon);
        }
        const std::vector<GrenadePickup*> fallenGrenades = StepLying(droppedGrenades, [&](GrenadePickup* pickup) {
            Traced(UpdateStep::DroppedGrenade, simDt, pickup);
            pickup->Update(simDt);
        });
        DebugPane::SetHookInt("droppedgrenadecount", static_cast<int>(droppedGrenades.size()));
        for (GrenadePickup* pickup : fallenGrenades) {
            RemoveGrenadePickup(pickup);
        }
    }
    if (messagesOn) {
        Traced(UpdateStep::Dialogue, simDt, nullptr);
        dialogue.Update(simDt);
    }
    Traced(UpdateStep::Particles, simDt, nullptr);
    particles.Update(simDt);
    Traced(UpdateStep::FirstPersonView, dt, nullptr);
    // Runs on the raw frame time, so the view keeps moving while the simulation stands.
    player.UpdateFirstPersonView(dt);
    Traced(UpdateStep::Terrain, simDt, nullptr);
    terrain.Update(simDt);
    DebugPane::SetHookInt("treecount", static_cast<int>(trees.size()));
    visibility->MarkDirty();
    FlushDirty();
    // Without a player soldier the view point stays where it last was.
    if (player.soldier) {
        viewPoint = player.soldier->GetPosition();
    }
    timeOfDay += dt * kDayRate;
    // Subtracting keeps the overshoot: 1.02 becomes 0.02. One subtraction is enough as long as dt
    // stays below about 30.
    if (timeOfDay > 1.0f) {
        timeOfDay -= 1.0f;
    }
}
