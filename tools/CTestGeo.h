#pragma once

#include "app/GameState.h"
#include "core/Triangle.h"

// A development screen showing in 2D how a triangle, whose corners move with keys, is clipped
// against a box.
class CTestGeo : public GameState {
public:
    ~CTestGeo() override = default;
    void Update(float dt) override;
    void Draw() override;
    std::string GetName() const override { return "CTestGeo"; }

    // The triangle the screen edits; it outlives the screen.
    static Triangle& EditedTriangle();
    // Each held key moves its corner 5 units per second along x or y; opposite keys cancel.
    static void MoveCorners(Triangle& triangle, float dt, bool (*isDown)(int key));
};
