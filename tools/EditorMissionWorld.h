#pragma once

#include "frontend/GameMissionWorld.h"

class LevelEditorSession;

// The mission rules' hold on the editor's world. While the designer edits (play off) the rules
// neither switch the bots on nor walk the player's soldier, so a level saved then holds the
// soldiers where they were placed; once play is on the rules act as in a game.
class EditorMissionWorld : public GameMissionWorld {
public:
    EditorMissionWorld(World& world, CameraPair& cameras, const LevelEditorSession& session)
        : GameMissionWorld(world, cameras), session(session) {}

    void SetAiEnabled(bool enabled) override;
    void WalkControlledSoldier(Vec3 velocity) override;

private:
    const LevelEditorSession& session;
};
