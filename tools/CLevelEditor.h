#pragma once

#include "app/GameState.h"
#include "core/Ray.h"
#include "frontend/CGameUI.h"
#include "frontend/MissionScript.h"
#include "scene/CameraPair.h"
#include "scene/EditorCamera.h"
#include "scene/SceneRenderer.h"
#include "tools/EditorGizmos.h"
#include "tools/EditorMissionWorld.h"
#include "tools/LevelEditorMenu.h"
#include "tools/LevelEditorSession.h"
#include "world/World.h"

#include <memory>
#include <string>

// The level editor screen: a live world shown with the game's renderer and display, edited with a
// free-flying camera, the mouse and the menu, or played through the player's soldier.
class CLevelEditor : public GameState {
public:
    static constexpr const char* StartLevel = "data\\levels\\land03.txt";
    static constexpr float FarPlane = 2500.0f;

    explicit CLevelEditor(const std::string& level = StartLevel);
    ~CLevelEditor() override;
    CLevelEditor(const CLevelEditor&) = delete;
    CLevelEditor& operator=(const CLevelEditor&) = delete;

    void Update(float dt) override;
    void Draw() override;
    void PreFrame() override;
    std::string GetName() const override { return "CLevelEditor"; }

    // Runs the menu; true when it reported a widget, and the frame's picking is then skipped.
    bool HandleCommand(float dt);
    void HandleKeys();
    void SetMode(int mode);
    // The ray from the editor camera through the cursor, less the grabbed object's offset.
    void MouseRay(Ray& out) const;
    void UpdateSelection();

    World& GetWorld() { return world; }
    LevelEditorSession& Session() { return session; }
    LevelEditorMenu& Menu() { return *menu; }
    const EditorCamera& Camera() const { return editorCamera; }
    CameraPair& Cameras() { return cameras; }
    const Ray& PickRay() const { return pickRay; }

private:
    void ApplyCamera();
    void UpdateListener();
    void LookFromControlledSoldier();
    void DrawSelectionMarker();
    void DrawTexts();

    World world;
    // No host: the editor has no campaign to leave to and no mission of its own to try again.
    CGameUI hud;
    std::unique_ptr<SceneRenderer> scene;
    EditorCamera editorCamera;
    CameraPair cameras;
    EditorMissionWorld missionWorld;
    MissionScript mission;
    LevelEditorSession session;
    std::unique_ptr<EditorGizmos> gizmos;
    std::unique_ptr<LevelEditorMenu> menu;
    float mouseX = 0.0f, mouseY = 0.0f;
    Ray pickRay = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}};
    std::string scriptName;
    bool modifierLatch = false;
};
