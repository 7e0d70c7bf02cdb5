/*
 * Creates a device on a real window through WGL, clears it, reads one pixel back, presents, and
 * checks that the device reports ready only until it is released.
 */
#include <gtest/gtest.h>

#include "render/Graphics.h"
#include "render/gl/GLExtensions.h"
#include "tests/render/TestWindow_win.h"
#include "tests/render/gl/WGLDeviceRelease_win.h"

namespace {

TEST(WGLContext, WindowedContextClearsAndReadsBack) {
    TestWindow window(160, 120);
    ASSERT_NE(window.Handle(), nullptr);
    const WGLDeviceRelease release;
    ::Setup setup{};
    setup.colour32 = true;
    setup.width = 160;
    setup.height = 120;
    setup.vsync = true;
    ASSERT_TRUE(Graphics::CreateDevice(window.Handle(), &setup));
    EXPECT_TRUE(Graphics::IsReady());
    EXPECT_TRUE(GLExtensions::Caps().vertexBufferObjects);
    EXPECT_TRUE(Graphics::BeginFrame(0.01f, true, true));

    const PackedColor colour = PackColor(0.25f, 0.5f, 1.0f, 1.0f);
    Graphics::Clear(colour, true, true, false);
    Graphics::Begin2DFullScreen();
    Graphics::EndScene();
    GLubyte rgba[4] = {};
    // The pixel is read before Present, because a swap leaves the back buffer's contents
    // undefined.
    glReadBuffer(GL_BACK);
    glReadPixels(80, 60, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(rgba[0] | rgba[1] << 8 | rgba[2] << 16, static_cast<int>(colour & 0x00FFFFFF));
    EXPECT_EQ(Graphics::Present(), 0);  // 0: shown, on both back ends

    // Released here so that IsReady can be checked; the guard calls ReleaseDevice again when the
    // test ends, so a second call must do no harm.
    Graphics::ReleaseDevice();
    EXPECT_FALSE(Graphics::IsReady());
}

}  // namespace
