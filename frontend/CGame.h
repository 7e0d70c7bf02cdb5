#pragma once

#include "app/GameState.h"
#include "frontend/CGameUI.h"
#include "frontend/GameMissionWorld.h"
#include "frontend/GameUiHost.h"
#include "frontend/MissionScript.h"
#include "scene/CameraPair.h"
#include "scene/SceneRenderer.h"
#include "sound/OggSound.h"
#include "world/World.h"

struct GameSetup;

// The screen a game is played in: it owns the display, the world with its level, the renderer, the
// rules, the cameras and the battle music, and runs one frame of the whole game in order.
class CGame : public GameState, public GameUiHost {
public:
    static constexpr const char* DefaultLevel = "data\\levels\\land02.txt";
    static constexpr const char* BattleMusic = "data\\music\\fieldbattle.ogg";

    explicit CGame(const GameSetup* setup);
    ~CGame() override;
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    void Update(float dt) override;
    void Draw() override;
    void PreFrame() override;
    void OnGraphicsSettingsChanged() override;
    std::string GetName() const override { return "CGame"; }
    const World& GetWorld() const { return world; }

    void DrawMissionHud() override;
    void TryAgain() override;
    void LeaveToCampaign(int page) override;
    bool PlayerSideComesBack() const override { return missionScript.BringsBackPlayerSide(); }

private:
    void LookFromControlledSoldier();
    void UpdateListener();

    CGameUI hud;
    World world;
    SceneRenderer sceneRenderer;
    MissionScript missionScript;
    CameraPair cameraPair;
    OggSound music;
    GameMissionWorld missionWorld;
    bool levelMissing = false;  // the level did not open: nothing to play
};
