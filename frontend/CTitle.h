#pragma once

#include "app/GameState.h"
#include "frontend/TitleScene.h"
#include "frontend/menu/COptionsMenu.h"
#include "scene/CameraPair.h"
#include "scene/SceneRenderer.h"
#include "sound/OggSound.h"
#include "world/World.h"

#include <memory>

class CMenu;
class GameCamera;
class Soldier;

// The title screen: its menu over a live level whose camera circles one standing soldier.
class CTitle final : public GameState {
public:
    // Title menu ids.
    static constexpr const char* TitleLevel = TitleScene::Level;
    // The ids are what menu->Update returns for a choice, so they must match the entries of the
    // menu's layout file.
    static constexpr int CampaignId = 2;
    static constexpr int QuitId = 4;
    static constexpr int OptionsId = 5;

    CTitle();
    ~CTitle() override;
    CTitle(const CTitle&) = delete;
    CTitle& operator=(const CTitle&) = delete;

    void Update(float dt) override;
    void Draw() override;
    void PreFrame() override;
    void Enter() override;
    void Leave() override;
    void OnGraphicsSettingsChanged() override;
    std::string GetName() const override { return "CTitle"; }

    bool IsOptionsOpen() const { return optionsOpen; }
    const CMenu& Menu() const { return *menu; }
    float OrbitAngle() const { return orbitAngle; }

private:
    std::unique_ptr<CMenu> menu;
    CameraPair cameras;
    COptionsMenu options;
    // Must stay ahead of scene, which takes its address. The renderer starts as null here and is
    // set in the constructor's body, once scene exists.
    World world{nullptr};
    SceneRenderer scene{&world};
    // Points to a camera inside cameras; not owned.
    GameCamera* orbitCamera = nullptr;
    // Found by TitleScene::Load and may be null. It belongs to the world and must not be used
    // after world.Clear().
    Soldier* orbitTarget = nullptr;
    float orbitAngle = 0.0f;
    bool optionsOpen = false;
    OggSound titleSound;
};
