/*
 * Draws small shapes through the immediate calls, the Draw helpers and shader programs on a 64 by
 * 64 device, then compares single back-buffer pixels with the colours expected there. The fixture
 * opens a device for each test and releases it afterwards. A drawing test ends its scene before it
 * reads pixels. Three tests share one fan over the right half, which a world matrix or shader
 * constants bring into the left half.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "render/D3D9Private.h"
#include "render/Draw.h"
#include "render/Graphics.h"
#include "render/Immediate.h"
#include "render/ShaderProgram.h"
#include "tests/render/BackBufferPixel_win.h"
#include "tests/render/D3D9Screen2D_win.h"
#include "tests/render/TestFiles_win.h"
#include "tests/render/TestWindow_win.h"

namespace {

constexpr int Width = 64;
constexpr int Height = 64;

uint32_t Rgb(uint32_t pixel) { return pixel & 0x00FFFFFF; }

class D3D9DrawTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Open2DDevice(window.Handle(), Width, Height)); }
    // Runs even when SetUp failed, and before the window member is destroyed, so the device goes
    // while its window still exists.
    void TearDown() override {
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
    }
    // Draws the square's right half as a fan of five vertices (three triangles).
    static void RightHalfFan() {
        Graphics::Begin(PrimitiveKind::TriangleFan);
        Graphics::Color4f(1.0f, 0.5f, 0.0f, 1.0f);
        // The fan's centre, shared by its three triangles. The outline is not closed back to (32,
        // 0), so the wedge between the centre and x = 32 stays unpainted; a pixel to check must
        // lie in the top, right or bottom triangle.
        Graphics::Vertex2f(48, 32);
        Graphics::Vertex2f(32, 0);
        Graphics::Vertex2f(64, 0);
        Graphics::Vertex2f(64, 64);
        Graphics::Vertex2f(32, 64);
        Graphics::End();
    }
    TestWindow window{Width, Height};
};

TEST_F(D3D9DrawTest, AnImmediateFanIsDrawnInTheRenderersByteOrder) {
    RightHalfFan();
    Graphics::Begin(PrimitiveKind::Triangles);  // two vertices: nothing drawn
    Graphics::Vertex2f(0, 0);
    Graphics::Vertex2f(30, 30);
    Graphics::End();
    Graphics::EndScene();
    EXPECT_EQ(Rgb(ReadBackBufferPixel(48, 10)), 0xFF7F00u);  // 0xAARRGGBB: red 255, green 127
    EXPECT_EQ(Rgb(ReadBackBufferPixel(16, 10)), 0u);
    // The bottom triangle's slanted edge runs from (32, 64) to (48, 32), so at row 62 it stands at
    // x = 32 + 2 / 2 = 33, right at this pixel.
    EXPECT_EQ(Rgb(ReadBackBufferPixel(33, 62)), 0xFF7F00u);
}

TEST_F(D3D9DrawTest, GradientRectAndLinesLeaveTheDepthTestAsItWas) {
    Graphics::SetRenderFlag(RenderFlag::DepthTest, true);
    Draw::GradientRect(0, 0, 64, 64, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000);
    Draw::Line2D(0, 60.5f, 0xFF0000FF, 64, 60.5f, 0xFF0000FF);
    EXPECT_TRUE(Graphics::GetRenderFlag(RenderFlag::DepthTest));
    Graphics::EndScene();
    // White at the top fades to black at the bottom: row 1 is about 255 * 63 / 64 = 251, row 32
    // about 127.
    EXPECT_GT(ReadBackBufferPixel(32, 1) & 0xFF, 0xF0u);
    EXPECT_NEAR(static_cast<int>(ReadBackBufferPixel(32, 32) & 0xFF), 0x7F, 6);
    EXPECT_EQ(Rgb(ReadBackBufferPixel(32, 60)), 0x0000FFu);
}

TEST_F(D3D9DrawTest, AShaderPairWithoutSamplingTakesItsConstants) {
    const std::string base = TempBase("kexo_tint");
    ASSERT_TRUE(
        WriteTextFile(base + ".hlsl_v",
                      "float4x4 ModelViewProjectionMatrix;\n"
                      "float4 Tint;\n"
                      "struct Out { float4 position : POSITION; float4 colour : COLOR0; };\n"
                      "Out main(float4 position : POSITION) {\n"
                      "    Out o; o.position = mul(ModelViewProjectionMatrix, position); o.colour = Tint; return o;\n"
                      "}\n"));
    ASSERT_TRUE(WriteTextFile(base + ".hlsl_f",
                              "float4 Scale;\n"
                              "float4 main(float4 colour : COLOR0) : COLOR0 { return colour * Scale; }\n"));
    ShaderProgram program;
    ASSERT_TRUE(program.Load(base, base));
    Matrix4 world = Matrix4::Identity();
    world.m[3] = -32.0f;  // the right-half fan moves to the left half
    Graphics::SetWorldMatrix(world);
    program.Bind();
    const float tint[4] = {0.0f, 1.0f, 1.0f, 1.0f};
    const float scale[4] = {1.0f, 1.0f, 0.0f, 1.0f};
    // The setters take a name but no stage: Tint is declared in the vertex source, Scale in the
    // pixel source, and both must arrive. Their product (0, 1, 1) * (1, 1, 0) is the green
    // expected below; the fan's own orange is not read.
    program.SetVector4("Tint", tint);
    program.SetVector4("Scale", scale);
    program.SetVector3("Undeclared", tint);  // ignored
    RightHalfFan();
    Graphics::UnbindShaders();
    Graphics::EndScene();
    EXPECT_EQ(Rgb(ReadBackBufferPixel(16, 10)), 0x00FF00u);
    EXPECT_EQ(Rgb(ReadBackBufferPixel(48, 10)), 0u);
    std::remove((base + ".hlsl_v").c_str());
    std::remove((base + ".hlsl_f").c_str());
}

// The debug shape programs: both stages, or the vertex stage alone with the fixed-function pixel
// stage; the model is scaled about its origin and drawn in the flat colour.
TEST_F(D3D9DrawTest, TheDebugShapeProgramsScaleAndColourTheModel) {
    struct Case {
        const char* name;
        bool pixelStage;
        const char* scales[3];
    };
    const Case cases[] = {
        {"scale", true, {"scale"}},
        {"scale", false, {"scale"}},
        {"scalexyz", true, {"scalex", "scaley", "scalez"}},
        {"scalexyz", false, {"scalex", "scaley", "scalez"}},
    };
    const float colour[4] = {1.0f, 0.0f, 1.0f, 1.0f};
    const float half = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.pixelStage ? " pair" : " vertex stage"));
        const std::string base = RepositoryRoot() + "\\data\\shaders\\" + c.name;
        ShaderProgram program;
        ASSERT_TRUE(program.Load(base, c.pixelStage ? base : ""));
        Graphics::Clear(0xFF000000, true, true, false);
        Graphics::SetWorldMatrix(Matrix4::Identity());
        program.Bind();
        for (const char* scale : c.scales) {
            // Cases with a single factor leave the other two entries null.
            if (scale) program.SetFloat(scale, &half);
        }
        program.SetVector4("color", colour);
        RightHalfFan();  // x 32 to 64 becomes 16 to 32
        Graphics::UnbindShaders();
        Graphics::EndScene();
        // Halving brings (48, 20), inside the fan's top triangle, to about this pixel; (48, 10)
        // would need x = 96, outside the fan.
        EXPECT_EQ(Rgb(ReadBackBufferPixel(24, 10)), 0xFF00FFu);
        EXPECT_EQ(Rgb(ReadBackBufferPixel(48, 10)), 0u);
        // The scene has ended, so the next case needs a new frame with the 2D view and depth
        // setting made again.
        ASSERT_TRUE(Graphics::BeginFrame(0.01f, true, true));
        Graphics::Begin2DFullScreen();
        Graphics::SetRenderFlag(RenderFlag::DepthTest, false);
    }
}

TEST_F(D3D9DrawTest, ProgramsThatCannotLoad) {
    ShaderProgram program;
    EXPECT_FALSE(program.Load("", ""));
    EXPECT_TRUE(program.Load(RepositoryRoot() + "\\data\\shaders\\gbfont", ""));  // vertex stage only
    // The object holds a loaded program here, so the failed load must drop that one too.
    EXPECT_FALSE(program.Load(RepositoryRoot() + "\\data\\shaders\\gbfont", TempBase("kexo_missing")));
    EXPECT_FALSE(program.IsLoaded());
    program.Bind();  // unbinds both stages
    // A non-null start value shows that the null checked below was written by the device.
    IDirect3DVertexShader9* shader = reinterpret_cast<IDirect3DVertexShader9*>(1);
    Graphics::GetDevice()->GetVertexShader(&shader);
    EXPECT_EQ(shader, nullptr);
}

}  // namespace
