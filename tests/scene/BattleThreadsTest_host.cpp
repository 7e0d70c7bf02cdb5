#include "app/Settings.h"
#include "model/Model.h"
#include "scene/Camera.h"
#include "scene/SceneRenderer.h"
#include "scene/VisibilityUpdater.h"
#include "tests/render/gl/GLTestDevice_host.h"
#include "tests/units/ai/BattleGame_host.h"
#include "tests/units/ai/HeadlessBattle_host.h"
#include "world/World.h"

#include <filesystem>

namespace {

constexpr int FrameLimit = 60 * 60;  // a minute

// The bots' battle in a world drawn by a scene renderer, whose soldier pool thread, light map
// thread and the world's visibility thread run beside every update: ThreadSanitizer watches them.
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

    const BattleOutcome outcome = battle.Run(FrameLimit);
    EXPECT_TRUE(outcome.finite);
    EXPECT_EQ(outcome.survivingTeams, 1);
    world.visibility->SetEnabled(false);
    renderer.StopThreads();
    world.projectiles.Clear();
    world.Clear();
}

}  // namespace
