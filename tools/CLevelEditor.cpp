#include "tools/CLevelEditor.h"

#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScreenSize.h"
#include "frontend/menu/CMenu.h"
#include "model/Model.h"
#include "render/Graphics.h"
#include "scene/ViewProjection.h"
#include "tools/LevelWriter.h"

namespace {

constexpr float FarPlane = 2500.0f;

void WholeScreenView() { SetViewportAndProjection(0, 0, ScreenWidth(), ScreenHeight(), 1.0f, FarPlane); }

}  // namespace

CLevelEditor::CLevelEditor()
    : world(nullptr), scene(std::make_unique<SceneRenderer>(&world)), session(world), menu(std::make_unique<CMenu>()) {
    world.renderer = scene.get();
    Model::ClearCache();
    Mouse::SetCursorImage("data\\ui\\target.png", 0.0f);
    session.exportCamera = [this]() { ExportCamera(); };
    if (menu->Load("data\\menu\\CLevelEditor.txt")) menu->Open();
    // A level without a player soldier keeps the editor camera where it starts.
    Vec3 position, target;
    if (LevelEditorSession::ViewFromPlayerSoldier(position, target)) {
        camera.SetPositionNow(position);
        camera.SetTargetNow(target);
    }
}

// The menu goes first so its layout is rewritten while the world still stands; the world lets go
// of its renderer before the renderer goes.
CLevelEditor::~CLevelEditor() {
    menu.reset();
    world.renderer = nullptr;
}

void CLevelEditor::ExportCamera() {
    Vec3 right;
    camera.GetRight(right);
    DumpCamera(CameraExportPath, camera.GetPosition(), camera.GetTarget(), session.picking.PlacementPoint(), right);
}

void CLevelEditor::Update(float dt) {
    camera.UpdateFromInput(dt, nullptr);
    WholeScreenView();
    camera.Apply(nullptr, false);
    const bool menuActed = session.menuShown && menu->Update(dt) != 0;
    if (!EditorCamera::IsModifierHeld() && !menuActed) session.HandleKeys(Keyboard::Pressed);
    world.Update(dt);
    scene->Update(dt);
}

void CLevelEditor::PreFrame() {
    WholeScreenView();
    camera.Apply(nullptr, false);
    scene->DrawPrePasses();
}

void CLevelEditor::Draw() {
    WholeScreenView();
    camera.Apply(nullptr, false);
    scene->Draw(false, false, 0, false);
    if (session.menuShown) menu->Draw3D();
    Graphics::Begin2DFullScreen();
    if (session.menuShown) menu->Draw();
}
