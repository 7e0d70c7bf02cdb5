#include "app/DebugPane.h"
#include "core/SettingsValues.h"
#include "scene/Camera.h"
#include "scene/SceneRenderer.h"
#include "tests/render/gl/GLTestDevice_host.h"
#include "tests/world/terrain/SyntheticTerrain.h"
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
    const Case cases[] = {{640, 1024}, {1024, 1024}, {1025, 2048}, {1280, 2048}, {2048, 2048}};
    for (const Case& c : cases) EXPECT_EQ(EffectTargetSide(c.screen), c.side) << c.screen;
}

TEST_F(SceneRendererTest, OneCubeFaceAFrameInTurnAndNoneWithoutACamera) {
    World world{nullptr};
    auto renderer = std::make_unique<SceneRenderer>(&world);
    world.renderer = renderer.get();
    renderer->DrawPrePasses();
    EXPECT_EQ(renderer->NextCubeFace(), 0) << "nothing without a current camera";
    Camera camera;
    camera.Apply(nullptr, false);
    for (int frame = 1; frame <= 7; ++frame) {
        renderer->DrawPrePasses();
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

}  // namespace
