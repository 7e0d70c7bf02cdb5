/*
 * Draws the same triangle fan twice in a WGL window, first in red with immediate colours and then,
 * moved to the right half, in blue through a GLSL pair loaded from temporary files. One pixel of
 * each half is then read from the back buffer, which is never presented here. The device must
 * exist before the shaders load, and the working folder must be set before that.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "render/Graphics.h"
#include "render/Immediate.h"
#include "render/ShaderProgram.h"
#include "render/gl/GLHeaders.h"
#include "tests/render/TestFiles_win.h"
#include "tests/render/TestWindow_win.h"
#include "tests/render/gl/WGLDeviceRelease_win.h"

namespace {

constexpr int Size = 64;

uint32_t PixelAt(int x, int yFromTop) {
    GLubyte rgba[4] = {};
    glReadBuffer(GL_BACK);
    // OpenGL counts rows from the bottom, so row 10 from the top is read as 64 - 1 - 10 = 53.
    glReadPixels(x, Size - 1 - yFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Red ends in the lowest byte and alpha is dropped, so pure red reads 0x0000FF and pure blue
    // 0xFF0000.
    return static_cast<uint32_t>(rgba[0]) | rgba[1] << 8 | rgba[2] << 16;
}

// A fan of five vertices (three triangles) over the left half of the window.
void LeftHalfVertices() {
    // The hub comes first and the four corners follow without a return to 0, 0, so the triangle
    // between the hub and the left edge stays empty. Sample points must avoid it: at row 10 the
    // top triangle spans x from 5 to 27, which holds the tested 10.
    Graphics::Vertex2f(16, 32);
    Graphics::Vertex2f(0, 0);
    Graphics::Vertex2f(32, 0);
    Graphics::Vertex2f(32, 64);
    Graphics::Vertex2f(0, 64);
}

TEST(WGLDraw, AnImmediateFanAndAGlslPairDrawThroughWgl) {
    // The common shader prefix is found from the working folder, as the game finds it.
    ASSERT_TRUE(SetCurrentDirectoryA(RepositoryRoot().c_str()));
    TestWindow window(Size, Size);
    ASSERT_NE(window.Handle(), nullptr);
    const WGLDeviceRelease release;
    ::Setup setup{};
    setup.colour32 = true;
    setup.width = Size;
    setup.height = Size;
    ASSERT_TRUE(Graphics::CreateDevice(window.Handle(), &setup));
    Graphics::Clear(0xFF000000, true, true, false);
    Graphics::Begin2DFullScreen();
    Graphics::SetRenderFlag(RenderFlag::DepthTest, false);

    Graphics::Begin(PrimitiveKind::TriangleFan);  // the left half, red
    Graphics::Color3f(1, 0, 0);
    LeftHalfVertices();
    Graphics::End();

    const std::string base = TempBase("kexo_wgl_tint");
    ASSERT_TRUE(WriteTextFile(base + ".glsl_v",
                              "void main() { gl_Position = ViewProjectionMatrix * (ModelMatrix * gl_Vertex); }\n"));
    ASSERT_TRUE(WriteTextFile(base + ".glsl_f", "uniform vec4 Tint;\nvoid main() { gl_FragColor = Tint; }\n"));
    ShaderProgram program;
    ASSERT_TRUE(program.Load(base, base));
    Matrix4 world = Matrix4::Identity();
    // Element 3 is the x translation of a row-major matrix: the hub's x goes from 16 to 48.
    world.m[3] = 32.0f;  // the same fan in the right half
    Graphics::SetWorldMatrix(world);
    program.Bind();
    const float tint[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    program.SetVector4("Tint", tint);
    Graphics::Begin(PrimitiveKind::TriangleFan);
    LeftHalfVertices();
    Graphics::End();
    Graphics::UnbindShaders();
    Graphics::EndScene();
    EXPECT_EQ(PixelAt(10, 10), 0x0000FFu);
    EXPECT_EQ(PixelAt(50, 50), 0xFF0000u);
    // The program is still in scope, so its destructor runs after the device has gone.
    Graphics::ReleaseDevice();
    ShutdownCallbacks.Clear();
    std::remove((base + ".glsl_v").c_str());
    std::remove((base + ".glsl_f").c_str());
}

}  // namespace
