#include "app/DebugPane.h"
#include "content/Generators.h"
#include "content/Output.h"
#include "core/SettingsValues.h"
#include "physics/collision/CollisionDebugViews.h"
#include "scene/Camera.h"
#include "scene/SceneRenderer.h"
#include "scene/ViewProjection.h"
#include "tests/SourceRoot.h"
#include "tests/model/ModelFolder_host.h"
#include "tests/render/gl/GLPixel_host.h"
#include "world/Tree.h"
#include "world/World.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

namespace {

// A one-triangle part on the first bone under the root.
std::string PartModel(const std::string& mesh) {
    return "RandomID { 0.25 }\nMesh { Name { " + mesh +
           " } Chunk { Indices { 3 0 1 2 } Vertices { PNT2 3  0 0 0 0 0 1 0 0  1 0 0 0 0 1 1 0  0 0 1 0 0 1 0 1 } } "
           "}\nBone { Name { Root } Child { Part } }\nBone { Name { Part } Mesh { " +
           mesh + " } }\n";
}

// The game's debug models and shaders and a tree trunk in the test's game folder; the scene seen
// from above.
class TreeDebugShapesTest : public ModelFolderTest {
protected:
    void SetUp() override {
        ModelFolderTest::SetUp();
        saved = Settings::Values();
        Settings::Values().reflections = 0;
        Settings::Values().shaderQuality = 0;
        Settings::Values().postEffect = 0;
        content::Output generated("data");
        content::GenerateMiscModels(generated);
        ASSERT_TRUE(generated.Failures().empty());
        const std::filesystem::path shaders = std::filesystem::path(SourceRoot) / "data" / "shaders";
        std::filesystem::create_directories("data/shaders");
        std::filesystem::create_directories("data/models/trees");
        for (const char* file :
             {"glsl_base.glsl", "scale.glsl_v", "scale.glsl_f", "scalexyz.glsl_v", "scalexyz.glsl_f"}) {
            std::filesystem::copy_file(shaders / file, std::filesystem::path("data/shaders") / file);
        }
        WriteText("data\\models\\trees\\trunk0a.mbm", PartModel("TrunkA"));
        WriteText("data\\models\\trees\\trunk0b.mbm", PartModel("TrunkB"));
        WriteText("data\\models\\trees\\branch0.mbm", PartModel("Branch"));
        WriteText("data\\models\\trees\\leaves0.mbm", PartModel("Leaves"));
        Tree::LoadTemplates();
    }
    void TearDown() override {
        ReleaseCollisionDebugViews();
        Tree::FreeTemplates();
        Settings::Values() = saved;
        ModelFolderTest::TearDown();
    }
    SettingsRecord saved{};
};

// The trees' collision spheres and boxes are drawn at the end of the tree pass when the console asks.
TEST_F(TreeDebugShapesTest, TheConsoleShowsTheTreesSpheresAndBoxes) {
    World world{nullptr};
    auto renderer = std::make_unique<SceneRenderer>(&world);
    renderer->StopThreads();
    world.renderer = renderer.get();
    world.trees.push_back(new Tree);
    Tree& tree = *world.trees.back();
    ASSERT_TRUE(tree.collision.IsAttached());
    // The sphere off to one side of the tree's boxes.
    tree.collision.centre = {-3.0f, 0.0f, 0.0f};
    tree.collision.radius = 1.5f;
    Camera camera;
    camera.SetPosition({0.0f, -0.1f, 30.0f}, true);
    camera.SetTarget({0.0f, 0.0f, 0.0f}, true);
    camera.SetUp({0.0f, 1.0f, 0.0f}, true);
    DebugPane::Create();
    // The pixels that the scene draws over the black background: nothing else than the debug
    // shapes, since the tree pool is not built.
    const auto drawn = [&](bool sphere, bool box) {
        DebugPane::Instance()->SetState(DebugPaneState::Sphere, sphere);
        DebugPane::Instance()->SetState(DebugPaneState::Box, box);
        SetViewportAndProjection(0, 0, 32, 32, 1, 2500);
        camera.Apply(nullptr, false);
        Graphics::Clear(0xFF000000, true, true, false);
        renderer->Draw(false, false, 0, false);
        std::set<int> lit;
        for (int pixel = 0; pixel < 32 * 32; ++pixel) {
            if ((PixelAt(pixel % 32, pixel / 32) & 0xFFFFFFu) != 0) lit.insert(pixel);
        }
        return lit;
    };
    EXPECT_TRUE(drawn(false, false).empty());
    const std::set<int> sphere = drawn(true, false), boxes = drawn(false, true), both = drawn(true, true);
    EXPECT_FALSE(sphere.empty());
    EXPECT_FALSE(boxes.empty());
    EXPECT_NE(sphere, boxes);
    EXPECT_TRUE(std::includes(both.begin(), both.end(), sphere.begin(), sphere.end()));
    // The sphere is the tree's own: it follows the tree's collision sphere.
    tree.collision.centre = {3.0f, 0.0f, 0.0f};
    EXPECT_NE(sphere, drawn(true, false));
    DebugPane::Destroy();
}

}  // namespace
