/*
 * Runs a small live world behind the title menu and turns menu choices into changes of the state
 * stack. Update steps either the options or the menu, then in both cases the world, the scene and
 * the orbiting camera. Draw renders the scene first and lays the flat menu over it. The menu and
 * the level are loaded once, in the constructor.
 */
#include "frontend/CTitle.h"

#include "app/InputMap.h"
#include "app/Mouse.h"
#include "app/ScreenSize.h"
#include "app/StateStack.h"
#include "frontend/CCampaign.h"
#include "frontend/TitleScene.h"
#include "frontend/menu/CMenu.h"
#include "render/RenderStates.h"
#include "scene/GameCamera.h"
#include "scene/VisibilityUpdater.h"
#include "units/Soldier.h"

#include <algorithm>

namespace {
constexpr float FarPlane = 12500.0f;

Matrix4 TitleProjection() {
    // Height over width, so 1920 by 1080 gives 0.5625. The lower bound of 1 avoids a division by
    // zero when the width is 0.
    const float aspect = static_cast<float>(ScreenHeight()) / static_cast<float>(std::max(ScreenWidth(), 1));
    return Matrix4::Perspective(3.14159265f / 4.0f, aspect, 1.0f, FarPlane);
}
}  // namespace

CTitle::CTitle() : menu(std::make_unique<CMenu>()) {
    // Set before the level is loaded below, so the world already has its renderer by then.
    world.renderer = &scene;
    menu->Load("data\\menu\\CTitle.txt");
    menu->Open();
    orbitCamera = &cameras.Get(0);
    orbitCamera->SetPosition({10, 0, 51}, true);
    orbitCamera->SetTarget({0, 0, 50}, true);
    orbitCamera->SetUp({0, 0, 1}, true);
    cameras.ApplyActive(nullptr);
    orbitTarget = TitleScene::Load(world);
    titleSound.Load("data\\sounds\\corvinbalster.ogg");
    InputMap::Get().HoldStickCursor();
}

CTitle::~CTitle() {
    // Pairs with the hold taken in the constructor.
    InputMap::Get().ReleaseStickCursor();
    titleSound.Stop();
    menu.reset();
    // Emptied while the scene still exists, because world.renderer points to it and members are
    // destroyed only after this body.
    world.Clear();
}

void CTitle::Enter() {
    Mouse::SetCursorImage("data\\ui\\target.png", 0.0f);
    titleSound.Play(false, false, 0);
}

void CTitle::Leave() { titleSound.Stop(1.0f); }

void CTitle::PreFrame() {
    cameras.ApplyActive(nullptr);
    scene.DrawPrePasses();
}

void CTitle::OnGraphicsSettingsChanged() {
    scene.Init();
    scene.RebuildPoolsNow(63);
}

void CTitle::Update(float dt) {
    if (optionsOpen) {
        options.Update(dt);
        if (options.IsFinished()) optionsOpen = false;
    } else {
        switch (menu->Update(dt)) {
        case CampaignId:
            // The rest of Update still runs on this object after the pop, so the stack must not
            // destroy it before the call returns.
            StateStack::Get().Pop();
            StateStack::Get().Push(new CCampaign(CampaignPage::Profiles, -1, 0));
            break;
        case QuitId: StateStack::Get().Clear(); break;
        case OptionsId:
            optionsOpen = true;
            options.Open();
            menu->Open();  // so that it opens again when the options close
            break;
        default: break;
        }
    }
    world.Update(dt);
    scene.Update(dt);
    orbitAngle += TitleScene::OrbitSpeed * dt;
    // Without a soldier to circle, the camera stays where the constructor put it.
    if (orbitTarget) {
        const TitleScene::View view = TitleScene::OrbitView(orbitTarget->GetPosition(), orbitAngle);
        orbitCamera->SetPosition(view.eye, false);
        orbitCamera->SetTarget(view.target, false);
    }
    cameras.Update(dt, false, false);
}

void CTitle::Draw() {
    Graphics::SetViewportRect(0, 0, ScreenWidth(), ScreenHeight());
    const Matrix4 projection = TitleProjection();
    Graphics::SetProjectionMatrix(projection.m);
    if (world.visibility) {
        // The frustum is built from the same projection the scene is drawn with, and before that
        // drawing.
        world.visibility->SetCurrentPlaneSet(0);
        world.visibility->BuildFrustum(projection, FarPlane, 2.0f, 0);
    }
    cameras.ApplyActive(nullptr);
    scene.Draw(false, false, 0, false);
    // Comes before the switch to 2D because it needs the scene's camera and projection. It is
    // drawn even while the options cover the menu.
    menu->Draw3D();
    Graphics::Begin2DFullScreen();
    if (optionsOpen)
        options.Draw();
    else
        menu->Draw();
}
