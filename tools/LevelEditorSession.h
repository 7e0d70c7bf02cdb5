#pragma once

#include "tools/EditorPicking.h"
#include "tools/EditorPlacement.h"
#include "tools/LevelFileDialog.h"

#include <functional>

class World;

// The level editor's state apart from its menu, cameras and display: what is placed next, the
// picking, the file dialogs, the play and control flags, the menu mode, and the key table.
class LevelEditorSession {
public:
    static constexpr int ModeCount = 3;

    explicit LevelEditorSession(World& world);

    // One frame of the key table; pressed tells whether a key (DirectInput code) went down this frame.
    void HandleKeys(bool (*pressed)(int key));
    // Play switches the world's AI only under player control or while levels (not scripts) are edited;
    // either way nothing stays selected.
    void SetPlay(bool on);
    void NextMode() { mode = (mode + 1) % ModeCount; }
    bool PlaceObject();
    // Where the game camera starts: above the player's soldier, looking along its facing. False, with
    // nothing written, for a level without a player soldier.
    static bool ViewFromPlayerSoldier(Vec3& position, Vec3& target);
    void OpenOrSave(LevelFileDialog::Mode dialogMode);

    World& world;
    EditorPicking picking;
    PlacementChoices choices;
    LevelFileDialog files;
    int mode = 0;
    bool playerControl = false;
    bool play = false;
    bool menuShown = true;
    // Called for F1 with the camera the screen shows; the session knows no camera.
    std::function<void()> exportCamera;
    // Called after Tab changed the mode, for the menu to show its group.
    std::function<void(int mode)> modeChanged;
};
