#pragma once

#include "app/GameState.h"
#include "scene/EditorCamera.h"
#include "scene/SceneRenderer.h"
#include "world/World.h"

#include <memory>

// A development screen spawning a rocket trail at the origin of an empty world each time G goes
// down.
class CTestParticles : public GameState {
public:
    static constexpr int SpawnKey = 34;  // G

    CTestParticles();
    ~CTestParticles() override;
    void Update(float dt) override;
    void Draw() override;
    std::string GetName() const override { return "CTestParticles"; }

    World& GetWorld() { return world; }

private:
    World world;
    std::unique_ptr<SceneRenderer> scene;
    EditorCamera camera;
};
