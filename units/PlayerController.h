#pragma once

#include "core/Vec3.h"

class CameraPair;
class GameCamera;
class ControllerHud;
class Soldier;
class World;

// Turns the player's input into the commands of one soldier: steering relative to the camera,
// aiming along the view, the actions, taking over team-mates, the third- and first-person views with
// the held weapon's sway, and after a death a death camera that hands control to the nearest living
// soldier of the player's side. One global object; the game screen wires it to its world, display
// and camera and calls Update every frame.
class PlayerController {
public:
    enum ViewMode { ThirdPerson = 0, FirstPerson = 1 };
    static constexpr int SpringCount = 3;
    static constexpr float SpringStiffness[SpringCount] = {1.0f, 500.0f, 10.0f};
    static constexpr float SpringDamping[SpringCount] = {0.5f, 9.5f, 5.5f};
    static constexpr float DeathCameraSeconds = 4.0f;
    static constexpr float SearchAgainSeconds = 1.0f;

    static PlayerController& Instance();

    PlayerController();
    void Reset();
    // Stores the flag; the controlled soldier is frozen while input is off.
    void SetInputEnabled(bool enabled);
    void SetSoldier(Soldier* controlled);
    // A soldier leaving the world is no longer the look target.
    void ForgetSoldier(const Soldier* removed);
    void Update(float dt);
    void UpdateFirstPersonView(float dt);
    // The interface's shared model, which the first-person view poses; drawn by the scene.
    void DrawSharedModel();
    void AddHurtFlash(int damage);
    // Hides (or shows) every bone below the controlled soldier's model root.
    void SetNodesHidden(bool hidden);

    float hurtFlash = 0.0f;
    unsigned char inputEnabled = 1;
    int viewMode = ThirdPerson;
    World* world = nullptr;
    float lastHealth = 0.0f;
    ControllerHud* hud = nullptr;
    Soldier* targetSoldier = nullptr;  // hit by the last look ray
    float grenadeHoldTime = 0.0f;
    float stepTime = 0.0f;
    float stepSide = 1.0f;
    float respawnTime = 0.0f;  // above 0 while the death camera runs
    Vec3 deathPosition = {0.0f, 0.0f, 0.0f};
    Vec3 deathFacing = {1.0f, 0.0f, 0.0f};
    Vec3 springOffset[SpringCount] = {};
    Vec3 springVelocity[SpringCount] = {};
    Vec3 springImpulse[SpringCount] = {};
    Soldier* soldier = nullptr;
    unsigned char deathSoundPlayed = 0;
    CameraPair* cameras = nullptr;  // the game's pair; the controller drives camera 0

private:
    GameCamera* DrivenCamera() const;
    void Look(float dt);
    void Move(float dt);
    void Actions(float dt);
    void Fire();
    void Grenade(float dt);
    void TakeOver();
    void ToggleView();
    void StartDeathCamera(Vec3 position);
    void RunDeathCamera(float dt);
    void SkipDialogue();
    // A key that is both a bound action and a typed character reaches the dialogue skip through the
    // device and through the window's characters, often a frame apart: after a skip by one of them
    // alone, the other is not heard in the next frame, so that one press reads one line.
    enum class SkipEcho : unsigned char { None, Device, Typed };
    SkipEcho skipEcho = SkipEcho::None;
    Vec3 playerPosition = {0.0f, 0.0f, 0.0f};  // watched by the console as "playerpos"
};
