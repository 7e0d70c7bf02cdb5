#pragma once

#include "core/Vec3.h"

#include <string>
#include <vector>

struct GameSetup;

// The running game as the mission rules see it: the world, the soldier the player controls, the
// player's controller and the script's camera. The game screen gives the real one; tests a fake.
class MissionWorld {
public:
    virtual ~MissionWorld() = default;

    virtual const GameSetup& Setup() const = 0;
    virtual float GameClock() const = 0;
    virtual int TeamCount() const = 0;
    virtual int CountAlive(int team) const = 0;
    // Soldier types of every soldier listed in the team, alive or not.
    virtual std::vector<int> ListedTypes(int team) const = 0;
    virtual int KillCount() const = 0;

    virtual bool HasControlledSoldier() const = 0;
    // Valid only with a controlled soldier.
    virtual Vec3 ControlledPosition() const = 0;
    virtual Vec3 ControlledFacing() const = 0;
    virtual int ControlledGrenades() const = 0;
    // Drops the controlled soldier's current weapon and deletes it.
    virtual void DiscardControlledWeapon() = 0;
    virtual void WalkControlledSoldier(Vec3 velocity) = 0;
    // Every grenade carried by any soldier leaves the world.
    virtual void DiscardCarriedGrenades() = 0;

    virtual void LoadDialogue(const std::string& path) = 0;
    virtual void StartDialogue() = 0;
    virtual bool DialogueActive() const = 0;
    virtual void ShowMessage(float seconds, const std::string& text) = 0;
    virtual void SetAiEnabled(bool enabled) = 0;
    virtual void RespawnSoldier(Vec3 point, int team, int soldierType) = 0;

    // Spawn records; a record without points is not counted.
    virtual int SpawnCount() const = 0;
    virtual Vec3 SpawnPoint(int index) const = 0;
    virtual float SpawnDelay(int index) const = 0;

    virtual void StepController() = 0;
    virtual void SetInputEnabled(bool enabled) = 0;
    virtual void PlaceCamera(Vec3 position, Vec3 target) = 0;
    virtual void CentreMouse() = 0;
    virtual bool KeyPressed(int key) const = 0;
    // The program's default controls are the game controller's.
    virtual bool GamepadControls() const = 0;
};
