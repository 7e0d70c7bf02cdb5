/*
 * Plays one battle, from loading the level to handing the player back to the campaign. The
 * constructor points the shared PlayerController at this game's cameras, display and world, loads
 * the level and binds the mission script; the destructor takes those pointers away again. Update
 * hears the pause key first, then steps cameras, input, world, script, renderer, display and sound
 * listener in that order; while paused, cameras, input and script stand still. The display calls
 * back through the host methods at the end to restart the battle or leave it.
 */
#include "frontend/CGame.h"

#include "app/Mouse.h"
#include "app/Profiles.h"
#include "app/ScreenSize.h"
#include "core/ConsoleSwitches.h"
#include "core/DataFault.h"
#include "core/MathConstants.h"
#include "core/Matrix4.h"
#include "frontend/CCampaign.h"
#include "frontend/CampaignHandBack.h"
#include "frontend/GameEnds.h"
#include "frontend/GameSetup.h"
#include "model/Model.h"
#include "render/Graphics.h"
#include "render/PrintText.h"
#include "render/RenderStates.h"
#include "render/Setup.h"
#include "scene/CameraBase.h"
#include "scene/GameCamera.h"
#include "scene/ViewProjection.h"
#include "scene/VisibilityUpdater.h"
#include "sound/SoundManager.h"
#include "units/PlayerController.h"
#include "units/Soldier.h"
#include "units/Weapon.h"

#include <cmath>

namespace {

// The constructor calls this before and after loading, so the pointer starts in the middle however
// it moved meanwhile.
void CentreMouse() {
    const Setup* setup = Graphics::GetSetup();
    Mouse::SetPosition(static_cast<int>(setup->width / 2), static_cast<int>(setup->height / 2), false, false);
}

// Null for a negative or too large index. The result points into the profile vector, so growing or
// shrinking that list can invalidate it.
Profile* PlayedProfile(int index) {
    std::vector<Profile>& profiles = Profiles::List();
    return index >= 0 && static_cast<std::size_t>(index) < profiles.size() ? &profiles[static_cast<std::size_t>(index)]
                                                                           : nullptr;
}

}  // namespace

CGame::CGame(const GameSetup* setup)
    : hud(&world, this), world(&sceneRenderer), sceneRenderer(&world), missionWorld(world, cameraPair) {
    Mouse::SetCursorImage("data\\ui\\target.png", 0.0f);
    Model::ClearCache();
    CentreMouse();
    cameraPair.ApplyActive(nullptr);
    PlayerController& controller = PlayerController::Instance();
    controller.cameras = &cameraPair;
    controller.Reset();
    controller.hud = &hud;
    controller.world = &world;
    std::string level = DefaultLevel;
    // Without a setup, world.setup keeps its own defaults and the default level is loaded.
    if (setup != nullptr) {
        world.setup = *setup;
        level = setup->levelPath;
    }
    if (!world.LoadLevel(level, LevelAll)) {
        // An empty world would play without a word; the first update hands the player back instead.
        ReportDataFault(level, 0, "the level cannot be opened; the game goes back to the missions");
        levelMissing = true;
    }
    missionScript.Bind(&missionWorld, &hud);
    missionScript.SetProfile(PlayedProfile(world.setup.profileIndex));
    missionScript.SetCampaignReturn(ReturnToCampaign);
    controller.SetInputEnabled(true);
    music.Load(BattleMusic);
    music.Play(true, false, -200);
    LookFromControlledSoldier();
    CentreMouse();
    // A step of no time lets the script act once before the first frame; TryAgain does the same.
    missionScript.Update(0.0f);
}

CGame::~CGame() {
    music.Stop();
    PlayerController& controller = PlayerController::Instance();
    // The next screen must not find this game's camera, display, world or first-person view.
    controller.cameras = nullptr;
    controller.hud = nullptr;
    controller.world = nullptr;
    controller.SetSoldier(nullptr);
    controller.viewMode = PlayerController::ThirdPerson;
}

// A level without a soldier for the player leaves the camera where it is.
void CGame::LookFromControlledSoldier() {
    const Soldier* soldier = GetPlayerSoldier();
    if (soldier == nullptr) {
        return;
    }
    // The eye stands 5 units above the body and looks 1000 units along its facing: a soldier at
    // (10, 20, 0) facing (0, 1, 0) gives eye (10, 20, 5) and target (10, 1020, 5).
    const Vec3 eye = soldier->body.position + Vec3{0.0f, 0.0f, 5.0f};
    cameraPair.Get(0).SetPosition(eye, true);
    cameraPair.Get(0).SetTarget(eye + soldier->body.facing * 1000.0f, true);
}

void CGame::Update(float dt) {
    if (levelMissing) {
        ReturnToCampaign(CampaignPage::Missions, world.setup.profileIndex, world.setup.gameType);
        return;
    }
    PlayerController& controller = PlayerController::Instance();
    controller.cameras = &cameraPair;
    // Under the pause menu the game stands as it was left: the player's input, the briefing, the
    // death view, the rules' waits and the scene's own clocks all wait for the game to resume.
    const bool pausedNow = hud.HearPauseKey();
    const bool paused = hud.IsPaused();
    const float sceneDt = paused ? 0.0f : dt;
    if (!paused) {
        cameraPair.Update(dt, false, true);
        controller.Update(dt);
    }
    // The pause stopped the world's simulation: it runs on no time until the game resumes.
    world.Update(dt);
    if (!paused) {
        missionScript.Update(dt);
    }
    cameraPair.ApplyActive(nullptr);
    sceneRenderer.Update(sceneDt);
    // On the frame that opens the pause menu the key still reads as pressed, and UpdatePause would
    // take the same press as the wish to resume.
    if (!pausedNow) {
        hud.Update(dt);
    }
    cameraPair.ApplyActive(nullptr);
    UpdateListener();
}

// The listener sits at the camera and faces the held weapon, else the soldier, else the camera's
// target. With the camera at the origin and the weapon at (0, 30, 40), the length is 50 and the
// front (0, 0.6, 0.8). At zero length the front stays a zero vector, which avoids a division by
// zero.
void CGame::UpdateListener() {
    const CameraBase* camera = GetCurrentCamera();
    if (camera == nullptr) {
        return;
    }
    Vec3 heard = camera->GetTarget();
    if (Soldier* soldier = GetPlayerSoldier()) {
        Weapon* weapon = soldier->CurrentWeapon();
        heard = weapon != nullptr ? weapon->GetMatrix().Translation() : soldier->GetPosition();
    }
    Vec3 front = heard - camera->GetPosition();
    const float length = front.Length();
    if (length > 0.0f) {
        front = front * (1.0f / length);
    }
    SoundManager::UpdateListener(camera->GetPosition(), front);
    SoundManager::CommitListener();
}

void CGame::PreFrame() {
    const Setup* setup = Graphics::GetSetup();
    SetViewportAndProjection(0, 0, static_cast<int>(setup->width), static_cast<int>(setup->height), 1.0f, 2500.0f);
    cameraPair.ApplyActive(nullptr);
    sceneRenderer.DrawPrePasses();
}

void CGame::Draw() {
    const Setup* setup = Graphics::GetSetup();
    constexpr float kFar = 12500.0f;
    // The aspect is height over width, so 1920 by 1080 gives 0.5625.
    const Matrix4 projection = Matrix4::Perspective(
        Pi / 4.0f, static_cast<float>(setup->height) / static_cast<float>(setup->width), 1.0f, kFar);
    Graphics::ResetViewport();
    Graphics::SetProjectionMatrix(projection.m);
    world.visibility->SetCurrentPlaneSet(0);
    // The frustum uses the projection and far distance of the picture itself, so both must change
    // together.
    world.visibility->BuildFrustum(projection, kFar, 2.0f, 0);
    cameraPair.ApplyActive(nullptr);
    sceneRenderer.Draw(false, false, 0, false);
    // The squad markers need the scene's projection, so they come before the switch to 2D; the
    // DrawUi switch does not hide them.
    hud.DrawSquadMarkers();
    Graphics::Begin2DFullScreen();
    if (ConsoleSwitches::IsOn(DebugPaneState::DrawUi)) {
        hud.Draw();
    }
}

void CGame::OnGraphicsSettingsChanged() {
    sceneRenderer.Init();
    sceneRenderer.RebuildPoolsNow(63);
}

// The second lesson counts the player's side, drawn over the play-mode display.
void CGame::DrawMissionHud() {
    missionScript.DrawHud(1.0f);
    if (world.setup.gameType != GameMissions || world.setup.missionIndex != 1) {
        return;
    }
    // Rounds the opacity down to a whole step of 255: 0.5 becomes 127 / 255.
    const float alpha = std::floor(missionScript.overlayAlpha * 255.0f) / 255.0f;
    PrintText(missionScript.SoldierCounterText(), ScreenWidth() * 0.9f, ScreenHeight() * 0.5f,
              PackColor(1.0f, 1.0f, 1.0f, alpha), 24, "VavadUvavu");
}

void CGame::TryAgain() {
    ::TryAgain(world, missionScript);
    missionScript.Update(0.0f);
}

// Hands back GameMissions whatever type was played, while a missing level hands back the setup's
// own type.
void CGame::LeaveToCampaign(int page) { ReturnToCampaign(page, world.setup.profileIndex, GameMissions); }
