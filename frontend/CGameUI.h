#pragma once

#include "frontend/HudFade.h"
#include "frontend/HudMessages.h"
#include "frontend/HudRadar.h"
#include "frontend/MissionHud.h"
#include "frontend/ScoreTableTimer.h"
#include "render/Text.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"
#include "units/ControllerHud.h"

#include <array>
#include <memory>

class CMenu;
class CMenuWidget;
class COptionsMenu;
class GameUiHost;
class Soldier;
class World;

enum HudMode { HudPlay = 0, HudPause = 1, HudGameOver = 2, HudEndOfGame = 4 };

// The heads-up display of a running game: the play-mode pictures over the scene, the pause and
// game-over menus, full-screen fades and the Slayer end screen with its score table. The rules reach
// it through MissionHud, the player controller through ControllerHud (PlayerController::hud is set
// to it by the screen that owns it). Positions come from the widgets of
// "data\\menu\\CGameUI_Regular.txt".
class CGameUI : public MissionHud, public ControllerHud {
public:
    static constexpr int PieceCount = 11;
    static constexpr float HudUnit = 30.0f;
    static constexpr float PartsSeconds = 3.5f;

    // Only stores the two pointers: the game screen builds its display before its world.
    CGameUI(World* world, GameUiHost* host);
    ~CGameUI() override;
    CGameUI(const CGameUI&) = delete;
    CGameUI& operator=(const CGameUI&) = delete;

    void Update(float dt);
    // In play or on the end screen, the pause key opens the pause menu; true when it did. The game
    // screen hears it before anything else of its frame reads the player's input, and the display
    // then does nothing else in that frame, so that the press does nothing more.
    bool HearPauseKey();
    // The pause menu or its options are open: the game's own clocks stand still.
    bool IsPaused() const { return mode == HudPause; }
    void Draw();
    // Ignored while the pause or game-over menu exists.
    void SetMode(int mode) override;
    void CloseMenu();
    void StartFade(PackedColor colour, float seconds, bool running, bool fadeOut) override;
    void UpdateTimers(float dt);
    void ToggleScoreTable(float seconds) override;
    void ShowMissionComplete() override { missionCompleteShown = true; }
    void SetHudVisible(bool visible) override { hudVisible = visible; }
    int GetMode() const override { return mode; }
    bool IsMissionCompleteShown() const override { return missionCompleteShown; }
    bool PlayerSideComesBack() const override;
    bool IsDialogueShown() const override { return dialogueFade >= 1.0f; }

    void ShowParts() override;
    void UpdateParts(float dt);
    void BurstParts();
    void PopAmmoIcon() override;
    void PopGrenadeIcon() override;
    void PopShieldIcon() override;
    void UpdateRadar(float dt);
    void UpdateMessages(float dt);
    // In the 3D pass, after the scene.
    void DrawSquadMarkers();

    Vec3 IconSlotPos(int slot) const;
    Vec3 PartSlotPos(int cell) const;

    World* world;
    GameUiHost* host;
    HudMessages messages;
    std::unique_ptr<COptionsMenu> optionsMenu;
    std::unique_ptr<CMenu> hudMenu;
    std::unique_ptr<CMenu> modeMenu;

    Texture shieldPicture, grenadePicture, ammoPicture, dialogBoxPicture, avatarPicture, blipPicture, crossPicture,
        smallCirclePicture, bigCirclePicture;
    std::array<Texture, 4> allyPictures;  // flame, grenade, rocket and gun markers
    Text healthText, grenadeText, ammoText;
    std::array<Texture, PieceCount> piecePictures;

    float partsTime = 3.0f;  // the panel stands for a moment at the start, then slides out
    bool partsShown = false;
    float partsSpin = 0.0f;
    bool rebuilding = false;
    float dialogueFade = 0.0f;
    float arrowAngle = 0.0f;
    ScoreTableTimer scoreTable;
    float endCountdown = 0.0f;
    float pulseAngle = 0.0f;
    bool hudVisible = true;
    bool optionsOpen = false;
    bool missionCompleteShown = false;
    int mode = HudPlay;
    int menuChoice = 0;
    int resumeMode = HudPlay;  // the mode that closing the pause or game-over menu returns to
    bool resumeInput = true;   // whether the player had the controls when the game was paused
    HudFade fade;
    HudRadar radar;

private:
    // The squad-marker buffers, shared by every display.
    static VertexBuffer& MarkerBuffer(int batch);
    Soldier* Controlled() const;
    // Null when the layout lacks it: what hangs on it is then not drawn.
    const CMenuWidget* Anchor(int id) const;
    void OpenModeMenu(const char* path);
    void ReplaceWithCampaign(int page);

    void UpdatePlay(float dt);
    void UpdatePause(float dt);
    void UpdateGameOver(float dt);
    void UpdateMissionComplete(float dt);
    void DrawPlay();
    void DrawPause();
    void DrawGameOver();
    void DrawMissionComplete();
    void DrawFade();
    void DrawScoreTable();
    void DrawTimer();
    void DrawHud();
    void DrawIconRow(const Soldier& s);
    int DrawPartsPanel(const Soldier& s);
    void DrawBuildLine(const Soldier& s, int pieces);
    void DrawRadar();
    void DrawDialogue();
    void DrawMessages();
    void PopIcon(const Vec3& at, Vec3 direction, float gravity, float rotation, float lifetime, float drag,
                 const std::string& texture);
};
