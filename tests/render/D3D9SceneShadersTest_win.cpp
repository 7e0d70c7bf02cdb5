#include "tests/render/D3D9TestSupport_win.h"
#include "tests/render/TestFiles_win.h"

#include <cstdlib>

#include "render/Immediate.h"
#include "render/ShaderProgram.h"
#include "render/Texture.h"

namespace {

class D3D9SceneShadersTest : public D3D9DeviceTestBase {
protected:
    static std::string Shader(const char* name) { return RepositoryRoot() + "\\data\\shaders\\" + name; }
    // The whole target in pixels at height 0 (the horizon of the sky's dome), facing up, drawn by
    // the bound vertex program and the fixed-function pixel stage with no texture.
    static uint32_t DrawUpwardFace() {
        Graphics::UnbindTexture(0);
        Graphics::SetCullMode(CullMode::None);
        Graphics::Begin(PrimitiveKind::TriangleFan);
        Graphics::Normal3f(0.0f, 0.0f, 1.0f);
        Graphics::TexCoord2f(0.3f, 0.3f);
        Graphics::Vertex2f(0, 0);
        Graphics::Vertex2f(Width, 0);
        Graphics::Vertex2f(Width, Height);
        Graphics::Vertex2f(0, Height);
        Graphics::End();
        Graphics::UnbindShaders();
        Graphics::EndScene();
        return BackBufferRgb(Width / 2, Height / 2);
    }
    void SetUp() override {
        D3D9DeviceTestBase::SetUp();
        Graphics::Clear(0xFF000000, true, true, false);
        Graphics::Begin2DFullScreen();
        Graphics::SetRenderFlag(RenderFlag::DepthTest, false);
    }
};

::testing::AssertionResult Near(uint32_t rgb, uint32_t expected) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((rgb >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 6)
            return ::testing::AssertionFailure() << std::hex << rgb << " is not near " << expected;
    }
    return ::testing::AssertionSuccess();
}

// The scene's fall-backs under wine, whose compiler builds no pixel program that samples a texture
// and no call of a program's own function: the vertex programs that draw with the fixed-function
// pixel stage must load.
TEST_F(D3D9SceneShadersTest, VertexOnlyProgramsLoad) {
    for (const char* name : {"object_simp", "skyBG", "cloud_bad", "billboard", "cuby"}) {
        ShaderProgram program;
        EXPECT_TRUE(program.Load(Shader(name), "")) << name;
    }
}

// The sky's background dome without a texture shows the horizon's colour at height 0, as the
// vertex program computes it (wine's compiler once built programs that drew it black).
TEST_F(D3D9SceneShadersTest, TheSkyBackgroundShowsTheHorizonColour) {
    ShaderProgram background;
    ASSERT_TRUE(background.Load(Shader("skyBG"), ""));
    background.Bind();
    const float apex[3] = {0.0f, 0.0f, 1.0f};
    const float horizon[3] = {0.8f, 0.4f, 0.2f};
    background.SetVector3("clrApex", apex);
    background.SetVector3("clrHorz", horizon);
    EXPECT_TRUE(Near(DrawUpwardFace(), 0xCC6633u));
}

// The lowest-quality programs of objects and ground light a face by the ambient light and the
// sun's light from straight above; the fill light from below adds nothing.
TEST_F(D3D9SceneShadersTest, TheLowestQualityProgramsLightAnUpwardFace) {
    const float ambient[3] = {0.2f, 0.2f, 0.2f};
    const float up[3] = {0.0f, 0.0f, 1.0f};
    const float down[3] = {0.0f, 0.0f, -1.0f};
    const float sun[3] = {0.4f, 0.2f, 0.0f};
    const float fill[3] = {0.5f, 0.5f, 0.5f};
    const float alpha = 1.0f;
    for (const char* name : {"object_simp", "ground_3d_simp"}) {
        SCOPED_TRACE(name);
        ShaderProgram program;
        ASSERT_TRUE(program.Load(Shader(name), ""));
        program.Bind();
        program.SetVector3("lightAmbient", ambient);
        program.SetVector3("light0Dir", up);
        program.SetVector3("light1Dir", down);
        program.SetVector3("light0Clr", sun);
        program.SetVector3("light1Clr", fill);
        program.SetFloat("alpha", &alpha);
        EXPECT_TRUE(Near(DrawUpwardFace(), 0x996633u));
        ASSERT_TRUE(Graphics::BeginFrame(0.01f, true, true));  // the next program's frame
        Graphics::Clear(0xFF000000, true, true, false);
    }
}

}  // namespace
