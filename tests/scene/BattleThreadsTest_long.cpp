#include "app/Settings.h"
#include "core/ScopedLock.h"
#include "model/Model.h"
#include "render/Graphics.h"
#include "render/RenderLock.h"
#include "scene/Camera.h"
#include "scene/SceneLighting.h"
#include "scene/SceneRenderer.h"
#include "scene/VisibilityUpdater.h"
#include "tests/render/gl/GLTestDevice_host.h"
#include "tests/units/ai/BattleGame_host.h"
#include "tests/units/ai/HeadlessBattle_host.h"
#include "world/World.h"

#include <filesystem>

namespace {

constexpr int FrameLimit = 60 * 60;  // a minute

constexpr int DrawEvery = 4;

// The bots' battle in a world drawn by a scene renderer, whose soldier pool thread, light map
// thread and the world's visibility thread run beside every update and every drawn frame:
// ThreadSanitizer watches them.
class BattleThreadsTest : public GLDeviceTestBase {
protected:
    static void SetUpTestSuite() { battle_game::Generate(); }
    static void TearDownTestSuite() { battle_game::Remove(); }

    void SetUp() override {
        GLDeviceTestBase::SetUp();
        saved = Settings::Values();
        Settings::Values().shaderQuality = 3;  // the quality that runs the light map thread
        previous = std::filesystem::current_path();
        battle_game::LoadTables();
    }
    void TearDown() override {
        WeaponTypes.clear();
        ProjectileTypes.clear();
        Model::ClearCache();
        std::filesystem::current_path(previous);
        Settings::Values() = saved;
        GLDeviceTestBase::TearDown();
    }

    SettingsRecord saved;
    std::filesystem::path previous;
};

TEST_F(BattleThreadsTest, TheBotsFightBesideTheRenderThreads) {
    // The renderer starts its threads on the world it is given.
    World world{nullptr};
    SceneRenderer renderer(&world);
    world.renderer = &renderer;
    HeadlessBattle battle(world, 11);
    ASSERT_TRUE(battle.Load(battle_game::Level));
    Camera camera;
    camera.SetPosition({0.0f, -60.0f, 40.0f}, true);
    camera.SetTarget({0.0f, 0.0f, 0.0f}, true);
    camera.SetUp({0.0f, 0.0f, 1.0f}, true);
    camera.Apply(nullptr, false);
    world.visibility->SetEnabled(true);
    world.visibility->BuildFrustum(Matrix4::Perspective(0.78539816f, 1.0f, 1.0f, 500.0f), 500.0f, 2.0f, 0);

    // As the program's frame: the renderer's update (which keeps the light map passes coming), then
    // the pre-passes and the main pass under the render lock.
    int drawn = 0;
    const BattleOutcome outcome = battle.Run(FrameLimit, [&](int frame) {
        renderer.Update(HeadlessBattle::Step);
        if (frame % DrawEvery != 0 || !Graphics::BeginFrame(HeadlessBattle::Step, true, true)) return;
        ScopedLock render(RenderLock);
        renderer.DrawPrePasses();
        renderer.Draw(false, false, 0, false);
        Graphics::EndScene();
        ++drawn;
    });
    EXPECT_TRUE(outcome.finite);
    EXPECT_EQ(outcome.survivingTeams, 1);
    EXPECT_GT(drawn, outcome.frames / DrawEvery / 2);
    EXPECT_GE(renderer.Lighting()->uploadCount, 3) << "the light map thread went on passing over the land";
    world.visibility->SetEnabled(false);
    renderer.StopThreads();
    world.projectiles.Clear();
    world.Clear();
}

}  // namespace
