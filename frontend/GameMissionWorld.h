/*
 * Lets the mission rules act on a live game through the MissionWorld interface alone. It holds
 * references and no game data of its own, so the rules see changes to the world at once. Check
 * HasControlledSoldier before the calls on the controlled soldier, and SpawnCount before asking
 * for a spawn's point or delay.
 */
#pragma once

#include "frontend/MissionWorld.h"

class CameraPair;
class World;
struct SpawnPoint;

// The running game's world, player controller and camera pair as the mission rules reach them.
class GameMissionWorld : public MissionWorld {
public:
    // Both objects are borrowed, not owned, and must outlive this one.
    GameMissionWorld(World& world, CameraPair& cameraPair) : world(world), cameraPair(cameraPair) {}

    const GameSetup& Setup() const override;
    float GameClock() const override;
    int TeamCount() const override;
    int CountAlive(int team) const override;
    std::vector<int> ListedTypes(int team) const override;
    int KillCount() const override;
    bool HasControlledSoldier() const override;
    Vec3 ControlledPosition() const override;
    Vec3 ControlledFacing() const override;
    int ControlledGrenades() const override;
    void DiscardControlledWeapon() override;
    void WalkControlledSoldier(Vec3 velocity) override;
    void DiscardCarriedGrenades() override;
    void LoadDialogue(const std::string& path) override;
    void StartDialogue() override;
    bool DialogueActive() const override;
    void ShowMessage(float seconds, const std::string& text) override;
    void SetAiEnabled(bool enabled) override;
    void RespawnSoldier(Vec3 point, int team, int soldierType) override;
    int SpawnCount() const override;
    Vec3 SpawnPoint(int index) const override;
    float SpawnDelay(int index) const override;
    void StepController() override;
    void SetInputEnabled(bool enabled) override;
    void PlaceCamera(Vec3 eye, Vec3 target) override;
    void CentreMouse() override;
    bool KeyPressed(int key) const override;
    bool GamepadControls() const override;

private:
    // Null when the index is out of range. The :: picks the struct, as the SpawnPoint method hides
    // its name here.
    const ::SpawnPoint* UsableSpawn(int index) const;

    World& world;
    CameraPair& cameraPair;
};
