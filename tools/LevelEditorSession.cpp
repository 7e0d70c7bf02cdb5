/*
 * Holds the editing state and turns key presses into actions on the world and the picking.
 * Placing, cancelling, deleting, changing mode and exporting the camera work only without player
 * control; the menu, control and play keys work in both states. The menu and the camera are
 * reached through callbacks, which may be left unset.
 */
#include "tools/LevelEditorSession.h"

#include "units/Soldier.h"
#include "world/World.h"

namespace {

// DirectInput codes of the editor's keys.
constexpr int KeyEscape = 1, KeyOne = 2, KeyTwo = 3, KeyTab = 15, KeyA = 30, KeyD = 32, KeyM = 50, KeyF1 = 59;

}  // namespace

LevelEditorSession::LevelEditorSession(World& owner) : world(owner), picking(owner) {}

void LevelEditorSession::HandleKeys(bool (*pressed)(int key)) {
    if (!playerControl) {
        if (pressed(KeyA)) PlaceObject();
        if (pressed(KeyEscape)) picking.CancelMove();
        if (pressed(KeyD)) picking.DeleteSelected();
        if (pressed(KeyTab)) {
            NextMode();
            // Called after NextMode so that it receives the new mode; modes run 0, 1, 2 and back
            // to 0. Calling an empty std::function would throw, hence the test.
            if (modeChanged) modeChanged(mode);
        }
        if (pressed(KeyF1) && exportCamera) exportCamera();
    }
    if (pressed(KeyM)) menuShown = !menuShown;
    // Handled before the play key, so if both go down in one frame SetPlay already sees the new
    // control flag.
    if (pressed(KeyTwo)) playerControl = !playerControl;
    if (pressed(KeyOne)) SetPlay(!play);
}

void LevelEditorSession::SetPlay(bool on) {
    play = on;
    if (playerControl || files.fileKind == LevelFileDialog::Levels) world.SetAiEnabled(on);
    picking.ClearAll();
}

// The leading colons pick the free function; without them the name would find this member.
bool LevelEditorSession::PlaceObject() { return ::PlaceObject(world, picking, choices, picking.PlacementPoint()); }

bool LevelEditorSession::ViewFromPlayerSoldier(Vec3& position, Vec3& target) {
    Soldier* soldier = GetPlayerSoldier();
    if (!soldier) return false;
    const Matrix4 m = soldier->GetMatrix();
    const Vec3 facing = {m.m[0], m.m[4], m.m[8]};
    position = soldier->GetPosition() + Vec3{0.0f, 0.0f, 5.0f};
    // A soldier at (10, 20, 0) facing (1, 0, 0) gives the position (10, 20, 5) and the target
    // (1010, 20, 5), so the view stays level.
    target = position + facing * 1000.0f;
    return true;
}

void LevelEditorSession::OpenOrSave(LevelFileDialog::Mode dialogMode) {
    files.Run(dialogMode, world, picking, [this] { SetPlay(false); });
}
