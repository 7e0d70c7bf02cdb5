/*
 * Runs the device through its life on OpenGL: creation, default states, clearing, viewport and 2D
 * setup, release and creation again. The tests act through Graphics and then check the result with
 * raw OpenGL queries or by reading pixels back. Only one device can exist at a time and its state
 * is global, so the fixture releases it after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "render/Graphics.h"
#include "render/gl/GLContext.h"
#include "render/gl/GLExtensions.h"
#include "tests/render/gl/GLPixel_host.h"

namespace {

// Value-initialised first, so the fields not set here are zero.
Setup WindowedSetup(uint32_t width, uint32_t height, bool stencil) {
    Setup setup{};
    setup.colour32 = true;
    setup.width = width;
    setup.height = height;
    setup.vertexProcessing = 1;
    setup.multithreaded = true;
    setup.vsync = true;
    setup.stencil = stencil;
    return setup;
}

// The shutdown callback is a plain function with no arguments, so it leaves its trace in this
// global, one letter per call.
std::string shutdownCalls;
void RecordShutdown() { shutdownCalls += 'S'; }

class GLDeviceTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Release comes before the list is cleared because releasing is what runs the callbacks;
        // clearing afterwards keeps them from reaching the next test.
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
    }
};

TEST_F(GLDeviceTest, ClearsInTheRenderersByteOrder) {
    // The leading :: is needed: inside a fixture, plain Setup finds a member that GoogleTest's
    // Test class declares to catch a misspelt SetUp.
    const ::Setup setup = WindowedSetup(64, 48, false);
    ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
    EXPECT_TRUE(Graphics::IsReady());
    EXPECT_FALSE(Graphics::HasFailed());
    EXPECT_TRUE(GLExtensions::Caps().vertexBufferObjects);
    EXPECT_TRUE(Graphics::BeginFrame(0.01f, true, true));

    const PackedColor colour = PackColor(1.0f, 0.5f, 0.25f, 1.0f);
    // Channels are scaled by 255 and cut off, not rounded: 0.5 gives 127.5 and becomes 0x7F, 0.25
    // gives 63.75 and becomes 0x3F. Red sits in the lowest byte.
    EXPECT_EQ(colour, 0xFF3F7FFFu);  // 0xAABBGGRR
    Graphics::Clear(colour, true, true, false);
    Graphics::EndScene();
    EXPECT_EQ(PixelAt(0, 0), colour);
    EXPECT_EQ(PixelAt(63, 47), colour);
    EXPECT_EQ(Graphics::Present(), 0);  // 0: shown, on both back ends
}

TEST_F(GLDeviceTest, FullScreen2DPutsPixelsFromTheTopLeft) {
    const ::Setup setup = WindowedSetup(64, 48, false);
    ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
    Graphics::Clear(0xFF000000, true, true, false);
    // A quarter-size viewport that Begin2DFullScreen has to replace. If it stayed, the quad from x
    // = 40 to 64 would shrink to 20 to 32 and the pixel at x = 50 would stay black.
    Graphics::SetViewport({0, 0, 32, 24});  // left over from earlier drawing
    Graphics::Begin2DFullScreen();
    // Clockwise on screen, as the interface draws its quads: not culled by the default states.
    glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glVertex2f(40, 0);
    glVertex2f(64, 0);
    glVertex2f(64, 10);
    glVertex2f(40, 10);
    glEnd();
    Graphics::EndScene();
    // One point inside the quad, one below it and one to its left; together they show that y runs
    // downwards and one unit is one pixel.
    EXPECT_EQ(PixelAt(50, 5), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(50, 15), 0xFF000000u);
    EXPECT_EQ(PixelAt(30, 5), 0xFF000000u);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 64);
    EXPECT_EQ(viewport[3], 48);
}

TEST_F(GLDeviceTest, ViewportCountsFromTheTop) {
    const ::Setup setup = WindowedSetup(1024, 768, false);
    ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
    Graphics::SetViewport({0, 0, 1024, 384});
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // OpenGL measures from the bottom edge, so the y passed on is 768 - (0 + 384) = 384.
    EXPECT_EQ(viewport[1], 384);  // the upper half of the window
    EXPECT_EQ(viewport[3], 384);
}

TEST_F(GLDeviceTest, DefaultStatesAndTheWireframeFlag) {
    const ::Setup setup = WindowedSetup(16, 16, false);
    ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint value = 0;
    glGetIntegerv(GL_FRONT_FACE, &value);
    // Clockwise triangles are front faces here, the opposite of OpenGL's own default.
    EXPECT_EQ(value, GL_CW);
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_LEQUAL);
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &value);
    EXPECT_EQ(value, GL_NOTEQUAL);
    glGetIntegerv(GL_BLEND_SRC, &value);
    EXPECT_EQ(value, GL_SRC_ALPHA);
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);

    // The query returns the front mode and then the back mode, and wireframe must set both.
    GLint modes[2] = {};
    Graphics::SetRenderFlag(RenderFlag::Wireframe, true);
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_LINE);
    EXPECT_EQ(modes[1], GL_LINE);
    Graphics::SetRenderFlag(RenderFlag::Wireframe, false);
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[1], GL_FILL);

    Graphics::SetRenderFlag(RenderFlag::ColorWrite, false);
    // Preset to true so that a query that wrote nothing could not pass for disabled writes.
    GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_FALSE(mask[0] || mask[1] || mask[2] || mask[3]);
    Graphics::SetRenderFlag(RenderFlag::DepthWrite, false);
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_FALSE(depthMask);
    // A clear turns depth writes back on, whatever was asked.
    Graphics::Clear(0, true, false, false);
    // OpenGL's depth mask also applies to glClear, so a depth clear with writes off would change
    // nothing.
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_TRUE(depthMask);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    Graphics::SetRenderFlag(static_cast<RenderFlag>(99), true);  // ignored
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLDeviceTest, StencilIsClearedOnlyWhenTheDeviceHasOne) {
    const ::Setup setup = WindowedSetup(8, 8, true);
    ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
    EXPECT_TRUE(Graphics::HasStencil());
    // Fills the stencil with 5 and leaves 5 as OpenGL's clear value. Reading 0 afterwards shows
    // that Clear sets its own value as well as clearing.
    glClearStencil(5);
    glClear(GL_STENCIL_BUFFER_BIT);
    Graphics::Clear(0, false, false, true);
    GLint stencil = -1;
    glReadPixels(1, 1, 1, 1, GL_STENCIL_INDEX, GL_INT, &stencil);
    EXPECT_EQ(stencil, 0);
}

TEST_F(GLDeviceTest, ReleaseRunsShutdownCallbacksAndTheDeviceCanBeMadeAgain) {
    // Registered once, before any device exists, and expected to run at both releases: callbacks
    // survive a release until the list is cleared.
    Graphics::OnShutdown(RecordShutdown);
    shutdownCalls.clear();
    for (int round = 0; round < 2; ++round) {
        const ::Setup setup = WindowedSetup(32, 32, false);
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup)) << round;
        Graphics::Clear(PackColor(0, 0, 1, 1), true, true, false);
        Graphics::Begin2DFullScreen();
        EXPECT_EQ(PixelAt(10, 10), 0xFFFF0000u) << round;
        Graphics::ReleaseDevice();
        EXPECT_FALSE(Graphics::IsReady());
        // The extension list belongs to the context and has to be empty once the context is gone,
        // so the next creation starts afresh.
        EXPECT_TRUE(GLExtensions::List().empty());
    }
    // Checked before TearDown releases once more, so the two letters come from the two rounds
    // alone.
    EXPECT_EQ(shutdownCalls, "SS");
    // A missing setup is refused with a plain false, leaving no half-made device behind.
    EXPECT_FALSE(Graphics::CreateDevice(nullptr, nullptr));
    EXPECT_FALSE(Graphics::IsReady());
}

TEST_F(GLDeviceTest, ASecondCreationIsRefusedAndTheFirstDeviceStays) {
    const ::Setup setup = WindowedSetup(32, 32, false);
    ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
    const size_t extensions = GLExtensions::List().size();
    EXPECT_FALSE(Graphics::CreateDevice(nullptr, &setup));
    EXPECT_TRUE(Graphics::IsReady());
    // An unchanged count shows that the refused call neither emptied the list nor appended to it a
    // second time. The clear below then proves the first context still draws.
    EXPECT_EQ(GLExtensions::List().size(), extensions);
    Graphics::Clear(PackColor(0, 1, 0, 1), true, true, false);
    EXPECT_EQ(PixelAt(3, 3), 0xFF00FF00u);
}

// Uses TEST without the fixture, since the check needs no device. Both arguments are outputs: the
// stale mode 7 becomes 1 and the old warning text is emptied, so callers need not reset them.
TEST(GLDeviceStartup, CapabilityCheckNeverWarns) {
    uint32_t mode = 7;
    std::string warnings = "stale";
    EXPECT_FALSE(Graphics::CheckCaps(mode, warnings));
    EXPECT_EQ(mode, 1u);
    EXPECT_EQ(warnings, "");
    EXPECT_FALSE(Graphics::IsPlatformMissing());
}

}  // namespace
