#pragma once

#include "app/GameState.h"
#include "scene/EditorCamera.h"
#include "scene/SceneRenderer.h"
#include "tools/LevelEditorSession.h"
#include "world/World.h"

#include <memory>

class CMenu;

// The level editor screen: the editor camera, the world being edited and its menu around the
// editing session.
class CLevelEditor : public GameState {
public:
    CLevelEditor();
    ~CLevelEditor() override;
    void Update(float dt) override;
    void Draw() override;
    void PreFrame() override;
    std::string GetName() const override { return "CLevelEditor"; }

    World& GetWorld() { return world; }
    LevelEditorSession& Session() { return session; }
    const EditorCamera& Camera() const { return camera; }

private:
    void ExportCamera();

    World world;
    std::unique_ptr<SceneRenderer> scene;
    EditorCamera camera;
    LevelEditorSession session;
    std::unique_ptr<CMenu> menu;
};
