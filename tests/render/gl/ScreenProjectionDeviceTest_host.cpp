/*
 * Checks that the ProjectToScreen and UnprojectFromScreen forms without matrix arguments work from
 * the view, projection and viewport last set on Graphics. The fixture makes a device without a
 * window for each test, and the expected point comes from the form that is given every input.
 */
#include "core/ScreenProjection.h"
#include "render/ScreenProjectionDevice.h"

#include "render/Graphics.h"
#include "tests/core/MathExpect.h"

namespace {

class ScreenProjectionDevice : public ::testing::Test {
protected:
    void SetUp() override {
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = 1024;
        setup.height = 768;
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
    }
    void TearDown() override {
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
    }
};

TEST_F(ScreenProjectionDevice, CurrentMatricesAndViewportAreUsed) {
    const Matrix4 view = Matrix4::LookAt({1, -10, 2}, {0, 0, 2}, {0, 0, 1}, false, false);
    const Matrix4 projection = {{1.8f, 0, 0, 0, 0, 2.4f, 0, 0, 0, 0, 1.0001f, -1.0001f, 0, 0, 1, 0}};
    // The corner is away from 0, 0 so that a result which ignored the viewport's offset would not
    // match.
    const Viewport viewport = {16, 32, 640, 480};
    Graphics::SetViewMatrix(view);
    Graphics::SetProjectionMatrix(projection.m);
    Graphics::SetViewport(viewport);

    const Vec3 p = {3, 20, 4};
    Vec3 expected;
    ASSERT_TRUE(ProjectToScreen(expected, view, projection, viewport, p));
    Vec3 screen;
    ASSERT_TRUE(ProjectToScreen(screen, p));
    EXPECT_TRUE(Near(screen, expected, 1e-4f));

    Vec3 world;
    // Projecting gives a depth from 0 to 1 while unprojecting takes -1 to 1, hence 2 * z - 1.
    UnprojectFromScreen(world, screen.x, screen.y, 2 * screen.z - 1);
    EXPECT_TRUE(Near(world, p, 1e-2f));
}

}  // namespace
