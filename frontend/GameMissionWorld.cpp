/*
 * Answers the mission rules' questions and carries out their orders by forwarding to the world,
 * the player controller, the camera pair and the input classes. No game state is copied into the
 * object, so an answer holds for the moment of the call. The calls on the controlled soldier need
 * HasControlledSoldier to be true first, and spawn indices must lie from 0 to SpawnCount() - 1.
 */
#include "frontend/GameMissionWorld.h"

#include "app/InputMap.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "render/Graphics.h"
#include "render/Setup.h"
#include "scene/CameraPair.h"
#include "scene/GameCamera.h"
#include "units/PlayerController.h"
#include "units/Soldier.h"
#include "world/GrenadePickup.h"
#include "world/World.h"
#include "world/WorldTypes.h"

#include <algorithm>

const GameSetup& GameMissionWorld::Setup() const { return world.setup; }

float GameMissionWorld::GameClock() const { return world.gameClock; }

int GameMissionWorld::TeamCount() const { return world.TeamCount(); }

int GameMissionWorld::CountAlive(int team) const { return world.CountAliveInTeam(team); }

// One entry per soldier in the team's list, repeated types kept and no check here for who is
// alive. An invalid team gives an empty list.
std::vector<int> GameMissionWorld::ListedTypes(int team) const {
    std::vector<int> types;
    if (world.IsValidTeam(team)) {
        for (const Soldier* soldier : world.teams[static_cast<std::size_t>(team)]) {
            types.push_back(soldier->type);
        }
    }
    return types;
}

// The counter is held by pointer and may be null, which counts as no kills.
int GameMissionWorld::KillCount() const { return world.killCount != nullptr ? *world.killCount : 0; }

bool GameMissionWorld::HasControlledSoldier() const { return GetPlayerSoldier() != nullptr; }

// The soldier pointer is used untested here and in the calls below for facing, grenades, weapon
// and walking, so the caller must have checked that there is one.
Vec3 GameMissionWorld::ControlledPosition() const { return GetPlayerSoldier()->GetPosition(); }

Vec3 GameMissionWorld::ControlledFacing() const { return GetPlayerSoldier()->body.facing; }

int GameMissionWorld::ControlledGrenades() const { return static_cast<int>(GetPlayerSoldier()->grenades.size()); }

void GameMissionWorld::DiscardControlledWeapon() {
    // DropWeapon can give null, and then nothing is removed. Otherwise the weapon it let go of is
    // taken out of the world as well, instead of being left behind.
    if (Weapon* dropped = GetPlayerSoldier()->DropWeapon({0.0f, 0.0f, -1.0f})) {
        world.RemoveWeapon(dropped);
    }
}

void GameMissionWorld::WalkControlledSoldier(Vec3 velocity) { GetPlayerSoldier()->SetMoveVelocity(velocity); }

void GameMissionWorld::DiscardCarriedGrenades() {
    for (Soldier* soldier : world.soldiers) {
        // The removal takes each grenade out of the soldier's list: walk a copy.
        const std::vector<GrenadePickup*> carried = soldier->grenades;
        for (GrenadePickup* grenade : carried) {
            // Taken back in the frame it was picked up: the pick-up feed does not report it.
            const int item = grenade->ItemId();
            std::vector<AmmoMessage>& messages = soldier->ammoMessages;
            messages.erase(std::remove_if(messages.begin(), messages.end(),
                                          [item](const AmmoMessage& message) { return message.itemId == item; }),
                           messages.end());
            world.RemoveGrenadePickup(grenade);
        }
    }
}

void GameMissionWorld::LoadDialogue(const std::string& path) { world.LoadDialogue(path); }

void GameMissionWorld::StartDialogue() { world.dialogue.Start(); }

bool GameMissionWorld::DialogueActive() const { return world.dialogue.active; }

void GameMissionWorld::ShowMessage(float seconds, const std::string& text) { world.ShowMessage(seconds, text, ""); }

void GameMissionWorld::SetAiEnabled(bool enabled) { world.SetAiEnabled(enabled); }

void GameMissionWorld::RespawnSoldier(Vec3 point, int team, int soldierType) {
    world.RespawnSoldier(point, team, soldierType);
}

// Numbers only the spawns that have at least one point. If three spawns hold 2, 0 and 1 points,
// index 1 is the third one. The counter advances only for a non-empty spawn, because && skips the
// right side otherwise; an index out of range gives null.
const ::SpawnPoint* GameMissionWorld::UsableSpawn(int index) const {
    int usable = 0;
    for (const ::SpawnPoint* spawn : world.spawnPoints) {
        if (!spawn->points.empty() && usable++ == index) {
            return spawn;
        }
    }
    return nullptr;
}

// Uses the same non-empty test as UsableSpawn. The two must stay alike, or an index below this
// count could find no spawn.
int GameMissionWorld::SpawnCount() const {
    int usable = 0;
    for (const ::SpawnPoint* spawn : world.spawnPoints) {
        usable += spawn->points.empty() ? 0 : 1;
    }
    return usable;
}

// The first point exists because UsableSpawn passes over empty spawns; the index itself is not
// checked.
Vec3 GameMissionWorld::SpawnPoint(int index) const { return UsableSpawn(index)->points.front(); }

float GameMissionWorld::SpawnDelay(int index) const { return UsableSpawn(index)->delay; }

// Runs one controller update with no time passing.
void GameMissionWorld::StepController() { PlayerController::Instance().Update(0.0f); }

void GameMissionWorld::SetInputEnabled(bool enabled) { PlayerController::Instance().SetInputEnabled(enabled); }

void GameMissionWorld::PlaceCamera(Vec3 eye, Vec3 target) {
    cameraPair.ApplyActive(nullptr);
    cameraPair.Get(0).SetPosition(eye, true);
    cameraPair.Get(0).SetTarget(target, true);
}

void GameMissionWorld::CentreMouse() {
    // The leading :: is needed because the Setup() method hides the type's name inside this class.
    // A size of 1280 by 720 puts the pointer at 640, 360.
    const ::Setup* setup = Graphics::GetSetup();
    Mouse::SetPosition(static_cast<int>(setup->width / 2), static_cast<int>(setup->height / 2), false, false);
}

bool GameMissionWorld::KeyPressed(int key) const { return Keyboard::Pressed(key); }

bool GameMissionWorld::GamepadControls() const { return InputMap::Get().IsGamepad(); }
