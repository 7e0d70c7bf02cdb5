/*
 * Checks the renderer's bookkeeping and a little of its drawing on the GL test device: the turn of
 * the reflection cube's faces, the pointers cleared when a renderer goes, and the marks of the
 * console's quad view. The effect target's side and terrain segment hits are tested beside them
 * without the fixture. The fixture changes the global settings and puts them back, and its tests
 * link world and renderer by hand.
 */
#include "app/DebugPane.h"
#include "core/SettingsValues.h"
#include "scene/Camera.h"
#include "scene/SceneRenderer.h"
#include "scene/ViewProjection.h"
#include "tests/render/gl/GLTestDevice_host.h"
#include "tests/world/terrain/SyntheticTerrain.h"
#include "units/PlayerController.h"
#include "units/Soldier.h"
#include "world/World.h"

#include <memory>

namespace {

class SceneRendererTest : public GLDeviceTestBase {
protected:
    void SetUp() override {
        GLDeviceTestBase::SetUp();
        saved = Settings::Values();
        Settings::Values().reflections = 1;
        Settings::Values().shaderQuality = 0;
        Settings::Values().postEffect = 0;
    }
    void TearDown() override {
        Settings::Values() = saved;
        GLDeviceTestBase::TearDown();
    }
    SettingsRecord saved{};
};

TEST(EffectTarget, SidesFollowTheScreen) {
    struct Case {
        int screen, side;
    };
    // In each case the side is the next power of two that holds the screen: 1024 still fits 1024,
    // while 1025 needs 2048.
    const Case cases[] = {{640, 1024}, {1024, 1024}, {1025, 2048}, {1280, 2048}, {2048, 2048}};
    for (const Case& c : cases) EXPECT_EQ(EffectTargetSide(c.screen), c.side) << c.screen;
}

TEST_F(SceneRendererTest, OneCubeFaceAFrameInTurnAndNoneWithoutACamera) {
    World world{nullptr};
    // Held by pointer so that the test can destroy the renderer while its world lives on, then
    // look at what still refers to it.
    auto renderer = std::make_unique<SceneRenderer>(&world);
    world.renderer = renderer.get();
    renderer->DrawPrePasses();
    EXPECT_EQ(renderer->NextCubeFace(), 0) << "nothing without a current camera";
    Camera camera;
    camera.Apply(nullptr, false);
    for (int frame = 1; frame <= 7; ++frame) {
        renderer->DrawPrePasses();
        // After the sixth frame the counter is back at 0 and the seventh leaves 1, so the wrap is
        // covered.
        EXPECT_EQ(renderer->NextCubeFace(), frame % 6);
    }
    renderer->Update(0.1f);
    EXPECT_EQ(LastUpdatedSceneRenderer(), renderer.get());
    renderer.reset();
    EXPECT_EQ(LastUpdatedSceneRenderer(), nullptr) << "the console never reaches a renderer that is gone";
    EXPECT_EQ(world.renderer, nullptr);
}

TEST(TerrainSegmentHit, CountsOnlyHitsOnTheSegment) {
    Terrain terrain{nullptr};
    FillTerrain(terrain, GridLand(
                             8, -20, -20, 40, [](float, float) { return 0.0f; }, [](float, float) { return 0.0f; }));
    struct Case {
        Vec3 start, end;
        bool hit;
    };
    // The ground lies at height 0. Crossing it counts, and so does ending exactly on it; a segment
    // that stops 1 above it, or starts below and goes further down, meets the ground only on its
    // extension.
    const Case cases[] = {{{0, 0, 5}, {0, 0, -5}, true},
                          {{0, 0, 5}, {0, 0, 1}, false},
                          {{0, 0, 5}, {0, 0, 0}, true},
                          {{0, 0, -1}, {0, 0, -5}, false}};
    for (const Case& c : cases) {
        Vec3 hit;
        Vec3 normal;
        EXPECT_EQ(TerrainSegmentHit(terrain, {c.start, c.end}, hit, normal, true, false), c.hit) << c.end.z;
    }
}

// Flat land of unit squares seen from above; the console's "quad" view marks the land's triangles
// around the player's soldier, and only there.
TEST_F(SceneRendererTest, TheQuadViewMarksTheLandAroundThePlayersSoldier) {
    World world{nullptr};
    FillTerrain(world.terrain,
                GridLand(
                    40, -20, -20, 40, [](float, float) { return 0.0f; }, [](float, float) { return 0.0f; }));
    auto renderer = std::make_unique<SceneRenderer>(&world);
    // A light map finished by its thread between two frames would light the land the test reads.
    renderer->StopThreads();
    world.renderer = renderer.get();
    Soldier soldier{&world, 0};
    soldier.body.position = {0.5f, 0.5f, 0.0f};
    soldier.collision.radius = 1.0f;
    Camera camera;
    camera.SetPosition({0.5f, 0.4f, 8.0f}, true);
    camera.SetTarget({0.5f, 0.5f, 0.0f}, true);
    camera.SetUp({0.0f, 1.0f, 0.0f}, true);
    DebugPane::Create();
    PlayerController& player = PlayerController::Instance();
    // The marks need both the quad state and a controlled soldier; the first two cases each lack
    // one of them.
    const struct {
        bool quad;
        Soldier* controlled;
        bool marked;
    } cases[] = {{false, &soldier, false}, {true, nullptr, false}, {true, &soldier, true}};
    for (const auto& c : cases) {
        DebugPane::Instance()->SetState(DebugPaneState::Quad, c.quad);
        player.soldier = c.controlled;
        SetViewportAndProjection(0, 0, 32, 32, 1, 2500);
        camera.Apply(nullptr, false);
        Graphics::Clear(0xFF000000, true, true, false);
        renderer->Draw(false, false, 0, false);
        // The camera's target is the soldier's position, so the middle of the 32 by 32 viewport
        // shows the land under him. A marked pixel is yellowish: strong red and green, hardly any
        // blue.
        const uint32_t centre = PixelAt(16, 16);
        const uint32_t red = centre & 0xFF, green = (centre >> 8) & 0xFF, blue = (centre >> 16) & 0xFF;
        EXPECT_EQ(c.marked, red > 64 && green > 64 && blue < 32) << c.quad << " " << std::hex << centre;
        EXPECT_EQ(0u, PixelAt(0, 0) & 0xFFFFFF) << "the land far from the soldier stays unmarked";
    }
    // Instance() hands out a shared controller while the soldier is a local of this test, so the
    // pointer is taken back before he goes.
    player.soldier = nullptr;
    DebugPane::Destroy();
}

}  // namespace
