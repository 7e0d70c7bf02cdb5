/*
 * Runs a world of its own with a free camera, spawns an effect in it on a key press and draws the
 * three coordinate axes as a reference.
 */
#include "tools/CTestParticles.h"

#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScreenSize.h"
#include "render/Draw.h"
#include "render/Graphics.h"
#include "render/PackedColor.h"
#include "render/RenderStates.h"
#include "scene/EffectParams.h"
#include "scene/ViewProjection.h"

// The renderer needs the world's address and the world needs the renderer, so the world starts
// without one and is given it in the body.
CTestParticles::CTestParticles() : world(nullptr), scene(std::make_unique<SceneRenderer>(&world)) {
    world.renderer = scene.get();
    Mouse::SetCursorImage("data\\ui\\target.png", 0.0f);
    camera.SetPosition({10.0f, 0.0f, 1.0f}, true);
    camera.SetTarget({0.0f, 0.0f, 1.0f}, true);
}

// The world lets go of its renderer before the renderer goes.
CTestParticles::~CTestParticles() { world.renderer = nullptr; }

void CTestParticles::Update(float dt) {
    camera.UpdateFromInput(dt, nullptr);
    world.Update(dt);
    // Spawned after the world's update, so world.Update first sees a new trail on the next frame.
    if (Keyboard::Pressed(SpawnKey)) world.particles.Spawn(RocketTrail, EffectParams{});
}

void CTestParticles::Draw() {
    Graphics::Clear(0x00000000, true, true, true);
    SetViewportAndProjection(0, 0, ScreenWidth(), ScreenHeight(), 1.0f, 10000.0f);
    camera.Apply(nullptr, false);
    Graphics::SetWorldMatrix(Matrix4::Identity());
    const PackedColor red = PackColor(1.0f, 0.0f, 0.0f, 1.0f);
    const PackedColor green = PackColor(0.0f, 1.0f, 0.0f, 1.0f);
    const PackedColor blue = PackColor(0.0f, 0.0f, 1.0f, 1.0f);
    // Ten units along each axis: x red, y green, z blue.
    Draw::Line3D(0.0f, 0.0f, 0.0f, red, 10.0f, 0.0f, 0.0f, red);
    Draw::Line3D(0.0f, 0.0f, 0.0f, green, 0.0f, 10.0f, 0.0f, green);
    Draw::Line3D(0.0f, 0.0f, 0.0f, blue, 0.0f, 0.0f, 10.0f, blue);
}
