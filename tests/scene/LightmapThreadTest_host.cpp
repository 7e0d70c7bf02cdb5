#include "app/Settings.h"
#include "core/Clock.h"
#include "core/ScopedLock.h"
#include "core/Thread.h"
#include "render/TextureLock.h"
#include "scene/Camera.h"
#include "scene/SceneLighting.h"
#include "scene/SceneRenderer.h"
#include "tests/render/gl/GLTestDevice_host.h"
#include "tests/world/terrain/SyntheticTerrain.h"
#include "tools/EditorKinds.h"
#include "tools/EditorPicking.h"
#include "tools/EditorPlacement.h"
#include "world/World.h"

#include <cstring>

namespace {

float Hill(float x, float y) { return 20.0f - 0.002f * ((x - 100) * (x - 100) + (y - 100) * (y - 100)); }
float Bare(float, float) { return 0.0f; }

// A lit world on a device; the lighting's texture receives what the light map thread computes.
class LightmapThreadTest : public GLDeviceTestBase {
protected:
    void SetUp() override {
        GLDeviceTestBase::SetUp();
        saved = Settings::Values();
        renderer.world = &world;
        FillTerrain(world.terrain, GridLand(4, 0.0f, 0.0f, 200.0f, Hill, Bare));
        camera.SetPosition({100.0f, 20.0f, 60.0f}, true);
        camera.Apply(nullptr, false);
    }
    void TearDown() override {
        Settings::Values() = saved;
        GLDeviceTestBase::TearDown();
    }

    // The texture's bytes, row by row.
    void ReadTexture(SceneLighting& lighting, uint8_t (&out)[LightmapBytes]) {
        TextureLock texels(lighting.lightmapTexture, true, false);
        void* data;
        int32_t pitch, slicePitch, bits, width, height, depth;
        ASSERT_TRUE(texels.GetInfo(data, pitch, slicePitch, bits, width, height, depth));
        ASSERT_EQ(8, bits);
        for (int row = 0; row < LightmapSize; ++row) {
            std::memcpy(out + row * LightmapSize, static_cast<uint8_t*>(data) + row * pitch, LightmapSize);
        }
    }

    SettingsRecord saved;
    SceneRenderer renderer;
    World world{&renderer};
    Camera camera;
};

TEST_F(LightmapThreadTest, TheThreadFollowsTheSunAndItsMapsAreUploaded) {
    Settings::Values().shaderQuality = 3;
    SceneLighting lighting(&renderer);
    world.timeOfDay = 0.3f;
    lighting.Update(0.01f);
    ASSERT_NE(nullptr, lighting.lightmapThread);
    EXPECT_EQ(1, lighting.uploadCount);
    uint8_t first[LightmapBytes];
    std::memcpy(first, lighting.lightmap, sizeof first);
    EXPECT_NE(128, first[LightmapBytes / 2 + LightmapSize / 2]);
    // Frames go on while the sun moves towards evening, then while it stands, until two maps have
    // come back that the thread began after the sun's last move, however slow the machine.
    for (int frame = 0; frame < 400; ++frame) {
        world.timeOfDay += 0.0005f;
        lighting.Update(0.01f);
    }
    const int uploadsWhileMoving = lighting.uploadCount;
    while (lighting.uploadCount < uploadsWhileMoving + 2) {
        lighting.Update(0.01f);
        SleepMilliseconds(2);
    }
    lighting.StopLightmapThread();
    uint8_t uploaded[LightmapBytes];
    ReadTexture(lighting, uploaded);
    EXPECT_EQ(0, std::memcmp(uploaded, lighting.lightmap, sizeof uploaded));
    EXPECT_NE(0, std::memcmp(first, lighting.lightmap, sizeof first));
}

TEST_F(LightmapThreadTest, TheEditorPlacesTerrainWhileTheThreadComputesTheMap) {
    Settings::Values().shaderQuality = 3;
    SceneLighting lighting(&renderer);
    lighting.Update(0.01f);
    ASSERT_NE(nullptr, lighting.lightmapThread);
    EditorPicking picking(world);
    PlacementChoices choices;
    choices.objectKind = PlaceTerrain;
    choices.terrainModelPath = "data\\models\\terrain\\missing.mbm";
    const TerrainGeometry land = GridLand(8, 0.0f, 0.0f, 200.0f, Hill, Bare);
    // Each placement frees the land the thread may be reading; the land comes back for the next pass.
    // Back to back, the land's rebuild would hold the world lock so long that the thread computed a
    // row a placement; each pause lets it compute twice as long as the last, so that however busy the
    // machine, a map comes back after a few placements, the first of them early in its pass.
    int uploads = lighting.uploadCount;
    const int uploadsBefore = uploads;
    constexpr uint32_t FirstPause = 16;
    uint32_t pause = FirstPause;
    while (lighting.uploadCount < uploadsBefore + 6) {
        ASSERT_TRUE(PlaceObject(world, picking, choices, {100.0f, 100.0f, 0.0f}));
        {
            ScopedLock guard(world.lock);
            FillTerrain(world.terrain, land);
        }
        lighting.Update(0.01f);
        pause = lighting.uploadCount == uploads ? 2 * pause : FirstPause;
        uploads = lighting.uploadCount;
        SleepMilliseconds(pause);
    }
    lighting.StopLightmapThread();
}

TEST_F(LightmapThreadTest, BelowTheHighestQualityNoThreadRunsAndTheMapStaysGrey) {
    Settings::Values().shaderQuality = 2;
    SceneLighting lighting(&renderer);
    for (int frame = 0; frame < 3; ++frame) lighting.Update(0.01f);
    EXPECT_EQ(nullptr, lighting.lightmapThread);
    EXPECT_EQ(0, lighting.uploadCount);
    EXPECT_EQ(LightmapSize, lighting.lightmapTexture.Width());
    for (uint8_t value : lighting.lightmap) ASSERT_EQ(128, value);
}

}  // namespace
