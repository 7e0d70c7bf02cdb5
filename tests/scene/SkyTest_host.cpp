/*
 * Draws the sky into a small frame and compares the pixels read back, to check that the picture
 * depends on the direction of view and not on where the camera stands. The fixture writes a tiny
 * dome model and copies the shaders into the test's folder, then Look clears, sets a view, draws
 * and reads one picture. Settings and graphics state are global, so SetUp must run before a Sky is
 * made and TearDown puts the settings back.
 */
#include "app/Settings.h"
#include "core/Matrix4.h"
#include "scene/SceneLighting.h"
#include "scene/Sky.h"
#include "tests/SourceRoot.h"
#include "tests/model/ModelFolder_host.h"
#include "tests/render/gl/GLPixel_host.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// An eight-sided dome of radius 400 around the origin, its mesh on the first bone under the root.
const char* const DomeModel =
    "RandomID { 0.5 }\n"
    "Mesh { Name { Dome } Chunk { Indices { 24  0 2 4  2 1 4  1 3 4  3 0 4  2 0 5  1 2 5  3 1 5  0 3 5 }\n"
    "Vertices { PNT2 6  400 0 0 1 0 0 0 0  -400 0 0 -1 0 0 0 0  0 400 0 0 1 0 0 0  0 -400 0 0 -1 0 0 0\n"
    "  0 0 400 0 0 1 0 0  0 0 -400 0 0 -1 0 0 } } }\n"
    "Bone { Name { Root } Child { Dome } }\nBone { Name { Dome } Mesh { Dome } }\n";

// Row by row from (0, 0), so front() is that corner and back() is the opposite one, (31, 31).
std::vector<uint32_t> Frame() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) pixels.push_back(PixelAt(x, y));
    }
    return pixels;
}

class SkyTest : public ModelFolderTest {
protected:
    void SetUp() override {
        ModelFolderTest::SetUp();
        // Saved before the assertion below can fail: TearDown runs even after a failed SetUp and
        // writes this copy back.
        saved = Settings::Values();
        Settings::Values().skyClouds = 0;
        ASSERT_EQ(0, std::system("mkdir -p data/models/sky data/shaders"));
        const std::filesystem::path shaders = std::filesystem::path(SourceRoot) / "data" / "shaders";
        for (const char* file : {"glsl_base.glsl", "skyBG.glsl_v"}) {
            // copy_file throws if the target already exists, so the folder has to start without
            // these shaders.
            std::filesystem::copy_file(shaders / file, std::filesystem::path("data/shaders") / file);
        }
        lighting.apexColour = {0.0f, 0.2f, 1.0f};
        lighting.horizonColour = {1.0f, 0.6f, 0.2f};
        // The dome's radius of 400 lies well between the near plane at 1 and the far plane at
        // 2500, so neither cuts it.
        const Matrix4 projection = Matrix4::Perspective(1.2f, 1.0f, 1.0f, 2500.0f);
        Graphics::SetProjectionMatrix(projection.m);
    }
    void TearDown() override {
        Settings::Values() = saved;
        ModelFolderTest::TearDown();
    }
    // The sky seen from eye towards eye + direction.
    std::vector<uint32_t> Look(Sky& sky, Vec3 eye, Vec3 direction) {
        // Clearing to zero first means a picture holds only what this draw put there, which both
        // the comparisons and the empty-sky test rely on.
        Graphics::Clear(0, true, true, false);
        Graphics::SetViewMatrix(Matrix4::LookAt(eye, eye + direction, {0.0f, 0.0f, 1.0f}, false, false));
        sky.Draw();
        return Frame();
    }

    SettingsRecord saved;
    SceneLighting lighting{nullptr};
};

TEST_F(SkyTest, TheSkyIsTheSameWhereverTheCameraStands) {
    WriteText("data\\models\\sky\\skyBG.mbm", DomeModel);
    Sky sky(&lighting);
    ASSERT_TRUE(sky.background.IsLoaded());
    const std::vector<uint32_t> here = Look(sky, {0, 0, 0}, {1, 0, 0.3f});
    EXPECT_NE(here.front(), here.back()) << "apex above, horizon below";
    // This eye is about 179 units from the origin, still inside the dome. A dome left standing at
    // the origin would look clearly different from there, so exact equality shows that it moves
    // with the camera.
    EXPECT_EQ(here, Look(sky, {150, -90, 40}, {1, 0, 0.3f}));
    // The camera's own view comes back after the sky.
    EXPECT_NEAR(0.0f, Matrix4::TransformPoint(Graphics::GetViewMatrix(), {150, -90, 40}).Length(), 1e-3f);
    EXPECT_FALSE(Graphics::GetRenderFlag(RenderFlag::DepthWrite));
    // Looking down must change the picture; otherwise the equality above could pass on a sky that
    // ignores the view altogether.
    EXPECT_NE(here, Look(sky, {0, 0, 0}, {1, 0, -0.5f}));
}

TEST_F(SkyTest, MissingDomesDrawNothing) {
    WriteText("data\\models\\sky\\sky3.mbm", "Bone { Name { Root } }\n");  // no child under the root
    Sky sky(&lighting);
    const std::vector<uint32_t> before = Look(sky, {0, 0, 0}, {1, 0, 0});
    // The mask drops the top byte, leaving the three colour bytes that the clear set to zero.
    for (uint32_t pixel : before) ASSERT_EQ(0u, pixel & 0x00FFFFFFu);
}

TEST_F(SkyTest, CloudProgramsFallBackInOrder) {
    struct Case {
        uint32_t setting;
        bool full, partial;
        CloudChoice expected;
    };
    // Setting 0 gives Simple even when both programs are available. The nonzero settings tried
    // take Full if it is there, then Partial, then Simple.
    const Case cases[] = {
        {1, true, true, CloudChoice::Full},     {1, false, true, CloudChoice::Partial},
        {1, false, false, CloudChoice::Simple}, {0, true, true, CloudChoice::Simple},
        {2, true, false, CloudChoice::Full},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, Sky::ChooseClouds(c.setting, c.full, c.partial))
            << c.setting << " " << c.full << " " << c.partial;
    }
    Sky sky(&lighting);
    for (int step = 0; step < 10000; ++step) sky.Advance(0.01f);
    // The steps add up to 100, yet the time ends near 15, so it is not a plain running total. The
    // tolerance absorbs the rounding of ten thousand float additions.
    EXPECT_NEAR(15.0f, sky.time, 1e-2f);
}

}  // namespace
