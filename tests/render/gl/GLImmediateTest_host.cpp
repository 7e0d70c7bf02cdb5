/*
 * Draws through the immediate mode, the Draw helpers and bound buffers on a 32 by 32 device, then
 * reads single pixels back to see what landed where. Each test starts from a fresh device, cleared
 * to opaque black and set to full-screen 2D, so vertices are given in pixels from the top-left
 * corner. Drawing comes first, then EndScene, then PixelAt. Colours read back are 0xAABBGGRR, the
 * same order as packed colours, while texels written through a lock are 0xAARRGGBB.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "render/BufferBinding.h"
#include "render/Draw.h"
#include "render/Graphics.h"
#include "render/Immediate.h"
#include "render/IndexBuffer.h"
#include "render/Projection2D.h"
#include "render/RenderTexture.h"
#include "render/Texture.h"
#include "render/TextureLock.h"
#include "render/VertexBuffer.h"
#include "render/gl/GLHeaders.h"
#include "tests/render/gl/GLPixel_host.h"

namespace {

constexpr int Size = 32;

// Reads all 1024 pixels one by one and counts exact matches, so a blended or rounded colour is not
// counted.
int CountPixels(uint32_t colour) {
    int count = 0;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) count += PixelAt(x, y) == colour;
    return count;
}

class GLImmediateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = Size;
        setup.height = Size;
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
        Graphics::Clear(0xFF000000, true, true, false);
        // Has to follow CreateDevice. Tests that change the projection, such as the render texture
        // one, call it again before drawing to the screen.
        Graphics::Begin2DFullScreen();
    }
    void TearDown() override {
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
    }
};

TEST_F(GLImmediateTest, AFanOfFiveVerticesCoversThreeTriangles) {
    Graphics::SetRenderFlag(RenderFlag::DepthTest, false);
    // Centre, then four corners clockwise on screen: the right half of the square only.
    Graphics::Begin(PrimitiveKind::TriangleFan);
    // Blue sits in bits 16 to 23 of a packed colour, so this is read back as 0xFFFF0000.
    Graphics::ColorPacked(PackColor(0, 0, 1, 1));
    Graphics::Vertex2f(16, 16);
    Graphics::Vertex2f(16, 0);
    Graphics::Vertex2f(32, 0);
    Graphics::Vertex2f(32, 32);
    Graphics::Vertex2f(16, 32);
    Graphics::End();
    Graphics::EndScene();
    EXPECT_EQ(PixelAt(24, 16), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(8, 16), 0xFF000000u);
    // The three triangles cover 128, 256 and 128 pixels, together the 512 of the right half. A
    // missing triangle or an overdrawn edge column would change the count.
    EXPECT_EQ(CountPixels(0xFFFF0000u), 16 * 32);
}

TEST_F(GLImmediateTest, ColoursPackedAndFloatAgree) {
    Graphics::Begin(PrimitiveKind::Triangles);
    Graphics::Color4f(1.0f, 0.5f, 0.0f, 1.0f);
    Graphics::Vertex2f(0, 0);
    Graphics::Vertex2f(16, 0);
    Graphics::Vertex2f(0, 16);
    // The colour is changed between two triangles of one Begin and End, so each vertex has to keep
    // the colour that was current when it was given.
    Graphics::ColorPacked(PackColor(1.0f, 0.5f, 0.0f, 1.0f));
    Graphics::Vertex2f(16, 16);
    Graphics::Vertex2f(32, 16);
    Graphics::Vertex2f(16, 32);
    Graphics::End();
    Graphics::EndScene();
    const uint32_t floatColour = PixelAt(3, 3);
    EXPECT_EQ((floatColour & 0xFF), 0xFFu);          // red
    // 0.5 times 255 is 127.5, which may come out as 127 or 128, hence the tolerance of 1.
    EXPECT_NEAR((floatColour >> 8 & 0xFF), 127, 1);  // green
    EXPECT_EQ(PixelAt(19, 19), PackColor(1.0f, 0.5f, 0.0f, 1.0f));
}

TEST_F(GLImmediateTest, GradientRectRestoresTheDepthTestAndAveragesTheCentre) {
    Graphics::SetRenderFlag(RenderFlag::DepthTest, true);
    Graphics::SetRenderFlag(RenderFlag::Blend, false);
    const PackedColor white = 0xFFFFFFFF;
    const PackedColor black = 0xFF000000;
    Draw::GradientRect(0, 0, 32, 32, white, white, black, black);
    // GradientRect must hand back the caller's depth test setting, so it is switched on beforehand
    // and looked at before anything else can change it.
    EXPECT_TRUE(Graphics::GetRenderFlag(RenderFlag::DepthTest));
    Graphics::EndScene();
    // Brightness falls by about 8 per row. The centre of row 1 is 1.5/32 of the way down, giving
    // about 243, above 0xF0. Row 30 gives about 12, below 0x10, and row 16 about 123, within 6 of
    // 0x7F.
    EXPECT_GT(PixelAt(16, 1) & 0xFF, 0xF0u);  // near the white top edge
    EXPECT_LT(PixelAt(16, 30) & 0xFF, 0x10u);
    EXPECT_NEAR(static_cast<int>(PixelAt(16, 16) & 0xFF), 0x7F, 6);
}

TEST_F(GLImmediateTest, SpritesTakeTheTexturesSizeAndTheAlpha) {
    Texture texture;
    ASSERT_TRUE(texture.Create(8, 8, TextureKind::RGBA, 1, false));
    {
        // The lock lives in its own block so that it has ended before the texture is drawn.
        TextureLock lock(texture, false, true);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) lock.SetTexel(x, y, 0xFF00FF00);  // 0xAARRGGBB texels: green
    }
    Graphics::SetRenderFlag(RenderFlag::Blend, false);
    Graphics::SetRenderFlag(RenderFlag::AlphaTest, false);
    // No size is passed: the 8 by 8 texture placed at 4 covers pixels 4 to 11, so 11 is green and
    // 12 is still black.
    Draw::Sprite(4, 4, texture, 1.0f);
    // The corners 30 and 20 span pixels 20 to 29, which is why 25 is read below. The cull mode
    // must be back to its earlier value afterwards.
    Draw::SpriteRect(30, 30, 20, 20, texture, 1.0f);  // reversed: mirrored, drawn with culling off
    EXPECT_EQ(Graphics::GetCullMode(), CullMode::CullCounterClockwise);
    Graphics::EndScene();
    EXPECT_EQ(PixelAt(4, 4), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(11, 11), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(12, 12), 0xFF000000u);
    EXPECT_EQ(PixelAt(25, 25), 0xFF00FF00u);

    Texture empty;
    Draw::Sprite(0, 0, empty, 1.0f);  // 0 by 0: nothing
    Graphics::EndScene();
    EXPECT_EQ(PixelAt(0, 0), 0xFF000000u);
}

TEST_F(GLImmediateTest, BuffersBoundAgainAfterImmediateDrawingReallyBind) {
    VertexBuffer vertices;
    // One position of two floats makes the stride of 8 bytes passed to Create.
    const VertexFormat format{{VertexElementType::Float2, VertexUsage::Position}};
    ASSERT_TRUE(vertices.Create(4, format, 8, false, false));
    IndexBuffer indices;
    ASSERT_TRUE(indices.Create(6, false, false));
    {
        VertexBufferLock lock(vertices, false);
        void* data = nullptr;
        ASSERT_TRUE(lock.GetData(data));
        const float corners[8] = {0, 0, 16, 0, 16, 16, 0, 16};  // the top-left quarter
        std::copy(corners, corners + 8, static_cast<float*>(data));
    }
    {
        IndexBufferLock lock(indices, false);
        void* data = nullptr;
        ASSERT_TRUE(lock.GetData(data));
        // Two triangles, 0-1-2 and 0-2-3, share the diagonal of the square.
        const uint16_t order[6] = {0, 1, 2, 0, 2, 3};
        std::copy(order, order + 6, static_cast<uint16_t*>(data));
    }
    Graphics::SetRenderFlag(RenderFlag::DepthTest, false);
    Graphics::SetCullMode(CullMode::None);
    vertices.Bind();
    indices.Bind();
    // Immediate drawing clears the record of what is bound. If the old pointers stayed, the second
    // Bind of the same buffers could be taken for a repeat and skipped. The point lies far from
    // the pixels read below.
    Graphics::Begin(PrimitiveKind::Points);
    Graphics::Vertex2f(30.5f, 30.5f);
    Graphics::End();
    EXPECT_EQ(Graphics::BoundVertexBuffer(), nullptr);
    EXPECT_EQ(Graphics::BoundIndexBuffer(), nullptr);
    vertices.Bind();
    indices.Bind();
    // The vertices hold positions only, so the current OpenGL colour decides what the square looks
    // like.
    glColor4f(1, 1, 1, 1);
    Graphics::DrawIndexedTriangles(2);
    Graphics::EndScene();
    EXPECT_EQ(PixelAt(8, 8), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(24, 8), 0xFF000000u);
}

TEST_F(GLImmediateTest, ARenderTextureSpriteShowsTheTargetUpright) {
    RenderTexture target;
    ASSERT_TRUE(target.Create(16, 16, false));
    ASSERT_TRUE(target.Begin(false, 1.0f, 100.0f, nullptr, 0));
    float projection[16];
    // Maps the target's own 16 by 16 pixels, so that the rectangle below can be given in pixels
    // from its top.
    BuildPixelProjection(0, 0, 16, 16, projection);
    Graphics::SetProjectionMatrix(projection);
    Graphics::Clear(0xFF00FF00, true, true, false);                                   // green
    Draw::GradientRect(0, 0, 16, 4, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF);  // red top rows
    target.End();

    Graphics::Begin2DFullScreen();
    Graphics::SetRenderFlag(RenderFlag::DepthTest, false);
    Draw::RenderTextureSprite(0, 0, target, 1.0f);
    Graphics::EndScene();
    // Red was drawn in the top 4 rows of the target and must show at the top of the screen too,
    // although the texture is stored with its bottom row first. Column 20 lies beyond the 16 pixel
    // wide sprite.
    EXPECT_EQ(PixelAt(8, 1), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(8, 12), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(20, 12), 0xFF000000u);
}

}  // namespace
