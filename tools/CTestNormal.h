#pragma once

#include "app/GameState.h"
#include "model/Model.h"
#include "scene/DebugCamera.h"
#include "tools/VertexNormals.h"

#include <vector>

// A development screen showing a model with the normals of its vertices drawn as lines, seen
// through the debug camera.
class CTestNormal : public GameState {
public:
    CTestNormal();
    ~CTestNormal() override = default;
    void Update(float dt) override;
    void Draw() override;
    std::string GetName() const override { return "CTestNormal"; }

    const std::vector<PointNormal>& Normals() const { return normals; }
    int Frames() const { return frames; }

private:
    DebugCamera camera;
    Model model;
    std::vector<PointNormal> normals;
    int frames = 0;
};
