#include "tools/CLevelEditor.h"

#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScreenSize.h"
#include "core/MathConstants.h"
#include "core/ScreenProjection.h"
#include "model/Model.h"
#include "render/PrintText.h"
#include "render/RenderStates.h"
#include "render/ScreenProjectionDevice.h"
#include "scene/CameraBase.h"
#include "scene/ViewProjection.h"
#include "scene/VisibilityUpdater.h"
#include "sound/SoundManager.h"
#include "tools/EditorTexts.h"
#include "tools/LevelWriter.h"
#include "units/PlayerController.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"

namespace {

constexpr float TextSize = 16.0f;
constexpr PackedColor White = 0xFFFFFFFFu;
// DirectInput codes of the keys that adjust the selection.
constexpr int KeyUp = 200, KeyLeft = 203, KeyRight = 205, KeyDown = 208;
const Vec3 EditorStartPosition = {-16.66f, -0.47f, 8.84f};
const Vec3 EditorStartTarget = {79.72f, 2.99f, -17.62f};

void WholeScreenView() { SetViewportAndProjection(0, 0, ScreenWidth(), ScreenHeight(), 1.0f, CLevelEditor::FarPlane); }

// The bounds of the objects that keep them; weapons keep none.
Sphere BoundsOf(WorldObject* object, int kind) {
    switch (kind) {
    case HitSoldier: return static_cast<Soldier*>(object)->collision.GetSphere();
    case HitVehicle: return static_cast<Vehicle*>(object)->collision.GetSphere();
    case HitGeneric: return static_cast<GenericObject*>(object)->collision.GetSphere();
    case HitGrenade: return static_cast<GrenadePickup*>(object)->collision.GetSphere();
    default: return {{0.0f, 0.0f, 0.0f}, 0.0f};
    }
}

}  // namespace

CLevelEditor::CLevelEditor(const std::string& level)
    : world(nullptr),
      hud(&world, nullptr),
      scene(std::make_unique<SceneRenderer>(&world)),
      missionWorld(world, cameras, session),
      session(world) {
    world.renderer = scene.get();
    Model::ClearCache();
    Mouse::SetCursorImage("data\\ui\\target.png", 0.0f);
    Mouse::SetPosition(ScreenWidth() / 2, ScreenHeight() / 2, false, false);
    cameras.ApplyActive(nullptr);

    editorCamera.SetPosition(EditorStartPosition, true);
    editorCamera.SetTarget(EditorStartTarget, true);
    editorCamera.Apply(nullptr, false);

    session.exportCamera = [this]() {
        Vec3 right;
        editorCamera.GetRight(right);
        DumpCamera(CameraExportPath, editorCamera.GetPosition(), editorCamera.GetTarget(),
                   session.picking.PlacementPoint(), right);
    };
    session.modeChanged = [this](int mode) { SetMode(mode); };
    session.picking.SetProjector([](Vec3 point) {
        Vec3 screen = {0.0f, 0.0f, 0.0f};
        ProjectToScreen(screen, point);
        return screen;
    });
    menu = std::make_unique<LevelEditorMenu>(session);

    PlayerController& controller = PlayerController::Instance();
    controller.cameras = &cameras;
    controller.hud = &hud;
    controller.world = &world;
    controller.Reset();
    controller.SetInputEnabled(true);

    world.setup.gameType = 0;
    world.LoadLevel(level, LevelAll);
    // The fourth mission's rules run while editing.
    world.setup.missionIndex = 3;

    mission.Bind(&missionWorld, &hud);
    gizmos = std::make_unique<EditorGizmos>();
    world.SetAiEnabled(false);
    LookFromControlledSoldier();
}

// The menu goes first so its layout is written back while the world still stands; nothing the
// player controller keeps may point into this screen afterwards; the world lets go of its renderer
// before the renderer goes.
CLevelEditor::~CLevelEditor() {
    menu.reset();
    PlayerController& controller = PlayerController::Instance();
    controller.cameras = nullptr;
    controller.hud = nullptr;
    controller.world = nullptr;
    controller.SetSoldier(nullptr);
    gizmos.reset();
    world.renderer = nullptr;
}

// A level without a soldier for the player leaves the game camera where it is.
void CLevelEditor::LookFromControlledSoldier() {
    Vec3 position, target;
    if (!LevelEditorSession::ViewFromPlayerSoldier(position, target)) return;
    cameras.Get(0).SetPosition(position, true);
    cameras.Get(0).SetTarget(target, true);
}

void CLevelEditor::ApplyCamera() {
    if (session.playerControl) {
        cameras.ApplyActive(nullptr);
    } else {
        editorCamera.Apply(nullptr, false);
    }
}

void CLevelEditor::Update(float dt) {
    // The world, the rules and the display may have removed what the editor holds.
    session.picking.ForgetVanished();
    int x = 0, y = 0, wheel = 0;
    Mouse::GetPosition(x, y, wheel);
    mouseX = static_cast<float>(x);
    mouseY = static_cast<float>(y);
    if (session.playerControl) {
        cameras.Update(dt, false, false);
        PlayerController& controller = PlayerController::Instance();
        controller.cameras = &cameras;
        controller.Update(dt);
        HandleKeys();
    } else {
        WorldObject* selected = session.picking.SelectedObject();
        const Vec3 orbit = selected ? selected->GetPosition() : Vec3{0.0f, 0.0f, 0.0f};
        editorCamera.UpdateFromInput(dt, selected ? &orbit : nullptr);
        WholeScreenView();
        editorCamera.Apply(nullptr, false);
        MouseRay(pickRay);
        // While the camera has the mouse nothing is picked; what was carried is dropped after.
        if (EditorCamera::IsModifierHeld()) {
            modifierLatch = true;
        } else {
            if (modifierLatch) {
                modifierLatch = false;
                session.picking.Select(nullptr, 0, {0.0f, 0.0f, 0.0f}, nullptr);
            }
            if (!HandleCommand(dt)) {
                UpdateSelection();
                HandleKeys();
            }
        }
    }
    ApplyCamera();
    world.Update(dt);
    mission.Update(dt);
    scene->Update(dt);
    // The display is the played soldier's, as on the game screen. While editing it neither runs
    // (Escape cancels a move there, it must not pause the world) nor covers the menu and overlay
    // with its radar, feed and a dialogue line that waits for a key only play passes on.
    if (session.playerControl) hud.Update(dt);
    session.picking.ForgetVanished();
    // The rules may have placed a game camera; the player hears from the one the screen shows.
    ApplyCamera();
    UpdateListener();
}

bool CLevelEditor::HandleCommand(float dt) { return session.menuShown && menu->HandleCommand(dt); }

void CLevelEditor::HandleKeys() { session.HandleKeys(Keyboard::Pressed); }

void CLevelEditor::SetMode(int mode) {
    session.mode = mode;
    menu->SetMode(mode);
}

void CLevelEditor::MouseRay(Ray& out) const {
    float screenX = mouseX, screenY = mouseY;
    if (session.picking.SelectedObject()) {
        screenX -= session.picking.ScreenOffset().x;
        screenY -= session.picking.ScreenOffset().y;
    }
    Matrix4 view;
    editorCamera.GetViewMatrix(view);
    Vec3 far;
    ScreenToWorldRay(far, view, static_cast<uint32_t>(ScreenWidth()), static_cast<uint32_t>(ScreenHeight()), screenX,
                     screenY);
    out.origin = editorCamera.GetPosition();
    out.direction = far - out.origin;
    const float length = out.direction.Length();
    if (length > 0.0f) out.direction = out.direction * (1.0f / length);
}

void CLevelEditor::UpdateSelection() {
    EditorFrameInput input;
    input.pickRay = pickRay;
    input.cameraPosition = editorCamera.GetPosition();
    input.mouseX = mouseX;
    input.mouseY = mouseY;
    input.leftReleased = Mouse::LeftReleased();
    input.shift = Keyboard::IsDown(EditorCamera::LeftShiftKey);
    input.up = Keyboard::IsDown(KeyUp);
    input.down = Keyboard::IsDown(KeyDown);
    input.left = Keyboard::IsDown(KeyLeft);
    input.right = Keyboard::IsDown(KeyRight);
    session.picking.UpdateSelection(input);
}

// The player hears the world from the camera, facing where it looks, while a soldier with a weapon
// is under control.
void CLevelEditor::UpdateListener() {
    const Soldier* soldier = GetPlayerSoldier();
    const CameraBase* camera = GetCurrentCamera();
    if (!soldier || !soldier->CurrentWeapon() || !camera) return;
    Vec3 front = camera->GetTarget() - camera->GetPosition();
    const float length = front.Length();
    if (length > 0.0f) front = front * (1.0f / length);
    SoundManager::UpdateListener(camera->GetPosition(), front);
    SoundManager::CommitListener();
}

void CLevelEditor::PreFrame() {
    WholeScreenView();
    ApplyCamera();
    scene->DrawPrePasses();
}

void CLevelEditor::Draw() {
    const Matrix4 projection = Matrix4::Perspective(
        Pi / 4.0f, static_cast<float>(ScreenHeight()) / static_cast<float>(ScreenWidth()), 1.0f, FarPlane);
    Graphics::ResetViewport();
    Graphics::SetProjectionMatrix(projection.m);
    if (world.visibility) {
        world.visibility->SetCurrentPlaneSet(0);
        world.visibility->BuildFrustum(projection, FarPlane, 2.0f, 0);
    }
    ApplyCamera();
    scene->Draw(false, false, 0, false);
    if (session.menuShown) menu->Draw3D();
    DrawSelectionMarker();
    hud.DrawSquadMarkers();
    Graphics::Begin2DFullScreen();
    if (session.playerControl) hud.Draw();
    DrawTexts();
    menu->Draw(session.menuShown);
    if (session.menuShown) {
        EditorOverlay overlay;
        overlay.cameraPosition = editorCamera.GetPosition();
        overlay.cameraTarget = editorCamera.GetTarget();
        overlay.placementPoint = session.picking.PlacementPoint();
        overlay.scriptName = scriptName;
        overlay.levelName = session.files.levelName;
        overlay.play = session.play;
        overlay.playerControl = session.playerControl;
        PrintText(InfoOverlayText(overlay), 854.0f, 10.0f, White, TextSize, "");
    }
}

void CLevelEditor::DrawSelectionMarker() {
    WorldObject* selected = session.picking.SelectedObject();
    if (!selected) return;
    const Sphere bounds = BoundsOf(selected, session.picking.SelectedKind());
    if (bounds.radius > 0.0f) gizmos->DrawSelectionSphere(bounds.center, bounds.radius);
}

// The vehicles' drive states and the hover text.
void CLevelEditor::DrawTexts() {
    for (const Vehicle* vehicle : world.vehicles) vehicle->DebugDump();
    const std::string hover = HoverText(session.picking.Hovered(), session.picking.HoveredKind());
    if (!hover.empty()) PrintText(hover, mouseX + 10.0f, mouseY, White, TextSize, "");
}
