#include "core/Matrix4.h"
#include "render/Immediate.h"
#include "render/ShaderProgram.h"
#include "render/TextureLock.h"
#include "scene/Camera.h"
#include "scene/SceneLighting.h"
#include "scene/SceneRenderer.h"
#include "tests/SourceRoot.h"
#include "tests/render/gl/GLTestDevice_host.h"
#include "world/World.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// A texture of one colour, as 0xAARRGGBB texels.
void Fill(Texture& texture, uint32_t texel) {
    ASSERT_TRUE(texture.Create(4, 4, TextureKind::RGBA, 1, false));
    TextureLock lock(texture, false, true);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) lock.SetTexel(x, y, texel);
    }
}

// An upward-facing ground square drawn by each object program, lit by the lighting of a time of
// day and seen from above: every level is lit by the ambient light, the sun and the fill light.
class ObjectLightingTest : public GLDeviceTestBase {
protected:
    void SetUp() override {
        ASSERT_EQ(0, chdir(SourceRoot));
        GLDeviceTestBase::SetUp();
        renderer.world = &world;
        camera.Apply(nullptr, false);
        Fill(colour, 0xFFFFFFFFu);
        Fill(flatBump, 0xFF8080FFu);  // the normal map's "straight up"
        const Matrix4 projection = Matrix4::Perspective(1.0f, 1.0f, 1.0f, 100.0f);
        Graphics::SetProjectionMatrix(projection.m);
        Graphics::SetViewMatrix(Matrix4::LookAt({0, 0, 10}, {0, 0, 0}, {0, 1, 0}, false, false));
        Graphics::SetWorldMatrix(Matrix4::Identity());
    }
    void TearDown() override {
        colour.Release();
        flatBump.Release();
        GLDeviceTestBase::TearDown();
    }

    // The square's colour as 0xBBGGRR.
    uint32_t Draw(const std::string& vertex, const std::string& pixel, int level) {
        ShaderProgram program;
        EXPECT_TRUE(program.Load("data\\shaders\\" + vertex, pixel.empty() ? "" : "data\\shaders\\" + pixel));
        Graphics::Clear(0, true, true, false);
        program.Bind();
        lighting.SetShaderLights(program, level);
        const float alpha = 1.0f;
        program.SetFloat("alpha", &alpha);
        colour.Bind(0);
        // Only the levels with normal maps have one; the lower ones would modulate by it.
        if (level >= 2) flatBump.Bind(1);
        program.SetSampler("txtClr", 0);
        program.SetSampler("txtBump", 1);
        Graphics::Begin(PrimitiveKind::TriangleFan);
        Graphics::Normal3f(0, 0, 1);
        const float corners[4][2] = {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}};
        for (const auto& c : corners) {
            Graphics::TexCoord2f(c[0] > 0 ? 1.0f : 0.0f, c[1] > 0 ? 1.0f : 0.0f);
            Graphics::Vertex3f(c[0], c[1], 0.0f);
        }
        Graphics::End();
        Graphics::UnbindShaders();
        Graphics::UnbindTexture(1);
        return PixelAt(16, 16) & 0x00FFFFFFu;
    }

    SceneRenderer renderer;
    World world{&renderer};
    Camera camera;
    SceneLighting lighting{&renderer};
    Texture colour, flatBump;
};

void ExpectColour(uint32_t expected, uint32_t actual) {
    for (int shift = 0; shift < 24; shift += 8) {
        EXPECT_NEAR(static_cast<int>(expected >> shift & 0xFF), static_cast<int>(actual >> shift & 0xFF), 3)
            << std::hex << expected << " " << actual;
    }
}

TEST_F(ObjectLightingTest, EveryLevelIsLitByTheDayAndTheNight) {
    struct Case {
        const char* vertex;
        const char* pixel;
        int level;
        uint32_t night;  // ambient 0.2 and the fill light (0.2, 0.2, 0.5) from above
    };
    const Case cases[] = {
        {"object_simp", "", 0, 0xB26666},
        {"object_pl", "object_pl", 1, 0xB26666},
        {"object_pl_bump", "object_pl_bump", 2, 0xB26666},
        {"object_rc_pl", "object_rc_pl", 3, 0xCD7575},  // brighter under the open sky
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertex);
        world.timeOfDay = 0.25f;  // noon: the sun straight above saturates the white square
        lighting.Update(0.01f);
        ExpectColour(0xFFFFFF, Draw(c.vertex, c.pixel, c.level));
        world.timeOfDay = 0.75f;
        lighting.Update(0.01f);
        ExpectColour(c.night, Draw(c.vertex, c.pixel, c.level));
    }
}

}  // namespace
