/*
 * Passes both calls on only while the session's play flag is set, read at each call.
 */
#include "tools/EditorMissionWorld.h"

#include "tools/LevelEditorSession.h"

void EditorMissionWorld::SetAiEnabled(bool enabled) {
    if (session.play) GameMissionWorld::SetAiEnabled(enabled);
}

void EditorMissionWorld::WalkControlledSoldier(Vec3 velocity) {
    if (session.play) GameMissionWorld::WalkControlledSoldier(velocity);
}
