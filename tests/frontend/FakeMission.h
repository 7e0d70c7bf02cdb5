/*
 * Stands in for the world and the HUD that mission rules talk to. A test sets the public fields to
 * choose what the queries answer, runs the rules, then reads what the commands left in the same
 * fields. Nothing advances by itself: the clock, the soldier's position and the end of a dialogue
 * change only when the test writes them.
 */
#pragma once

#include "frontend/GameSetup.h"
#include "frontend/MissionHud.h"
#include "frontend/MissionWorld.h"

#include <string>
#include <utility>
#include <vector>

// A world of counts and a controlled soldier, recording what the rules ask of it.
class FakeMissionWorld : public MissionWorld {
public:
    struct Respawn {
        Vec3 point;
        int team;
        int type;
    };
    // Filled in by the test and only read by the rules, unlike Respawn, which logs their calls.
    struct SpawnRecord {
        Vec3 point;
        float delay;
    };

    const GameSetup& Setup() const override { return setup; }
    float GameClock() const override { return clock; }
    // The size of alive sets the number of teams, so the default {1, 3} means two; a team number
    // must be an index into it.
    int TeamCount() const override { return static_cast<int>(alive.size()); }
    int CountAlive(int team) const override { return alive[static_cast<std::size_t>(team)]; }
    std::vector<int> ListedTypes(int team) const override { return team == 0 ? playerSideTypes : std::vector<int>{}; }
    int KillCount() const override { return kills; }
    bool HasControlledSoldier() const override { return controlled; }
    Vec3 ControlledPosition() const override { return position; }
    Vec3 ControlledFacing() const override { return facing; }
    int ControlledGrenades() const override { return grenades; }
    void DiscardControlledWeapon() override { ++weaponsDiscarded; }
    // Keeps only the latest velocity; position stays where the test put it.
    void WalkControlledSoldier(Vec3 velocity) override { walk = velocity; }
    void DiscardCarriedGrenades() override { grenades = 0; }
    void LoadDialogue(const std::string& path) override { dialogueFile = path; }
    void StartDialogue() override { dialogueActive = true; }
    bool DialogueActive() const override { return dialogueActive; }
    // A message also marks dialogue as active, as StartDialogue does, and no method here clears
    // the flag. A test of what follows must set it to false itself.
    void ShowMessage(float seconds, const std::string& text) override {
        messages.emplace_back(seconds, text);
        dialogueActive = true;
    }
    void SetAiEnabled(bool enabled) override { aiEnabled = enabled; }
    // Raises the count that CountAlive reports as well as logging the call: with {1, 3}, a respawn
    // for team 1 makes it 4.
    void RespawnSoldier(Vec3 point, int team, int type) override {
        respawns.push_back({point, team, type});
        ++alive[static_cast<std::size_t>(team)];
    }
    int SpawnCount() const override { return static_cast<int>(spawns.size()); }
    Vec3 SpawnPoint(int index) const override { return spawns[static_cast<std::size_t>(index)].point; }
    float SpawnDelay(int index) const override { return spawns[static_cast<std::size_t>(index)].delay; }
    void StepController() override { ++controllerSteps; }
    void SetInputEnabled(bool enabled) override { inputEnabled = enabled; }
    // Only the last placement is kept, while the counter also reveals repeated calls with equal
    // values.
    void PlaceCamera(Vec3 eye, Vec3 target) override {
        cameraEye = eye;
        cameraTarget = target;
        ++cameraMoves;
    }
    void CentreMouse() override { ++mouseCentred; }
    // One key at most is down at a time; the default of -1 matches no key numbered from 0 up.
    bool KeyPressed(int key) const override { return key == pressedKey; }
    bool GamepadControls() const override { return gamepad; }

    GameSetup setup;
    float clock = 0.0f;
    std::vector<int> alive = {1, 3};
    std::vector<int> playerSideTypes = {0};
    int kills = 0;
    bool controlled = true;
    Vec3 position = {0.0f, 0.0f, 0.0f};
    Vec3 facing = {1.0f, 0.0f, 0.0f};
    int grenades = 0;
    int weaponsDiscarded = 0;
    Vec3 walk = {0.0f, 0.0f, 0.0f};
    std::string dialogueFile;
    bool dialogueActive = false;
    std::vector<std::pair<float, std::string>> messages;
    bool aiEnabled = false;
    std::vector<Respawn> respawns;
    std::vector<SpawnRecord> spawns;
    int controllerSteps = 0;
    bool inputEnabled = true;
    Vec3 cameraEye = {0.0f, 0.0f, 0.0f};
    Vec3 cameraTarget = {0.0f, 0.0f, 0.0f};
    int cameraMoves = 0;
    int mouseCentred = 0;
    int pressedKey = -1;
    bool gamepad = false;
};

class FakeMissionHud : public MissionHud {
public:
    struct Fade {
        uint32_t argb;
        float seconds;
        bool fadeOut;
    };
    // The unnamed third argument is dropped, so a test cannot check it through fades.
    void StartFade(uint32_t argb, float seconds, bool, bool fadeOut) override {
        fades.push_back({argb, seconds, fadeOut});
    }
    void ShowMissionComplete() override { missionComplete = true; }
    void SetHudVisible(bool visible) override { hudVisible = visible; }
    // Logs the seconds of each call in order and keeps no shown or hidden state.
    void ToggleScoreTable(float seconds) override { scoreTableHolds.push_back(seconds); }
    void SetMode(int newMode) override { mode = newMode; }
    int GetMode() const override { return mode; }

    std::vector<Fade> fades;
    bool missionComplete = false;
    bool hudVisible = true;
    std::vector<float> scoreTableHolds;
    int mode = PlayMode;
};
