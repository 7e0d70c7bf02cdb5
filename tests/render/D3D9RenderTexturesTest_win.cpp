/*
 * Draws into render textures and the back buffer of a real device and reads pixels back, to pin
 * down which cube face and which row a drawing reaches and what survives a device reset. Drawing
 * goes to a target between its Begin and End, and to the screen otherwise. Pixels are read once
 * the drawing is finished. The triangles are given in clip coordinates, where y points up, while
 * pixel rows count downwards.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "render/D3D9Private.h"
#include "render/Projection2D.h"
#include "render/RenderTexture.h"
#include "render/Texture.h"
#include "render/TextureLock.h"
#include "render/VertexBuffer.h"
#include "tests/render/ColouredVertices.h"
#include "tests/render/D3D9TestSupport_win.h"

namespace {

using D3D9RenderTexturesTest = D3D9DeviceTestBase;

TEST_F(D3D9RenderTexturesTest, EachCubeFaceLandsInItsDeviceFace) {
    const PackedColor colours[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFFFF00FF, 0xFF00FFFF};
    RenderTexture cube;
    // A cube's faces must be square, so unequal sides are refused.
    EXPECT_FALSE(cube.Create(256, 128, true));
    ASSERT_TRUE(cube.Create(16, 16, true));
    for (int32_t face = 0; face < 6; ++face) {
        // Begin moves straight from one face to the next; a single End after the loop closes the
        // last.
        ASSERT_TRUE(cube.Begin(false, 1, 100, nullptr, face));
        Graphics::Clear(colours[face], true, true, false);
    }
    cube.End();
    // The last two are swapped against Direct3D's own order: face 4 is negative Z and face 5
    // positive Z. Six distinct colours make any mix-up visible.
    const int deviceFaces[6] = {D3DCUBEMAP_FACE_POSITIVE_X, D3DCUBEMAP_FACE_NEGATIVE_X, D3DCUBEMAP_FACE_POSITIVE_Y,
                                D3DCUBEMAP_FACE_NEGATIVE_Y, D3DCUBEMAP_FACE_NEGATIVE_Z, D3DCUBEMAP_FACE_POSITIVE_Z};
    for (int32_t face = 0; face < 6; ++face)
        EXPECT_EQ(TargetPixel(cube, deviceFaces[face], 3, 3), colours[face] & 0xFFFFFFu) << face;
}

TEST_F(D3D9RenderTexturesTest, TwoDimensionalTargetsKeepTheirRowsTopDown) {
    // Wider than the view on purpose: at y = 1 the triangle still spans x from -2 to 2, so it
    // fills the whole upper half.
    const ColouredVertex upperHalf[3] = {{-3, 0, 0.5f, 0xFF00FF00}, {0, 3, 0.5f, 0xFF00FF00}, {3, 0, 0.5f, 0xFF00FF00}};
    VertexBuffer triangle;
    ASSERT_TRUE(triangle.Create(3, ColouredFormat, 16, false, true));
    ASSERT_TRUE(Fill(triangle, upperHalf, 3));
    RenderTexture target;
    ASSERT_TRUE(target.Create(16, 8, false));
    Graphics::Clear(0xFF000000, true, true, false);
    Graphics::SetCullMode(CullMode::None);
    Graphics::UnbindTexture(0);
    ASSERT_TRUE(target.Begin(true, 1, 100, nullptr, 0));
    float projection[16];
    Graphics::GetProjectionMatrix(projection);
    EXPECT_FLOAT_EQ(projection[5] * 0.5f, projection[0]);  // aspect height / width
    // Replaces the projection set for the target, so that the vertices are taken as clip
    // coordinates.
    Graphics::SetProjectionMatrix(IdentityMatrix);
    Graphics::Clear(0xFFFF0000, true, true, false);
    triangle.Bind();
    Graphics::DrawTriangles(1, 0);
    target.BindTexture(0);  // being drawn into: nothing changes
    IDirect3DBaseTexture9* bound = nullptr;
    Graphics::GetDevice()->GetTexture(0, &bound);
    EXPECT_EQ(bound, nullptr);
    target.End();
    Graphics::EndScene();
    EXPECT_EQ(TargetPixel(target, 0, 8, 0), 0x00FF00u);  // the top row
    EXPECT_EQ(TargetPixel(target, 0, 8, 7), 0xFF0000u);
    EXPECT_EQ(BackBufferRgb(5, 5), 0u) << "the screen was not drawn into";
}

TEST_F(D3D9RenderTexturesTest, AForcedResetLeavesEveryResourceDrawable) {
    const ColouredVertex lower[3] = {{-1, -1, 0.5f, 0xFF0000FF}, {-1, 1, 0.5f, 0xFF0000FF}, {1, -1, 0.5f, 0xFF0000FF}};
    const ColouredVertex upper[3] = {{-1, 1, 0.5f, 0xFFFFFF00}, {1, 1, 0.5f, 0xFFFFFF00}, {1, -1, 0.5f, 0xFFFFFF00}};
    VertexBuffer fixed, dynamic;
    ASSERT_TRUE(fixed.Create(3, ColouredFormat, 16, false, true));
    ASSERT_TRUE(dynamic.Create(3, ColouredFormat, 16, true, true));
    ASSERT_TRUE(Fill(fixed, lower, 3));
    ASSERT_TRUE(Fill(dynamic, upper, 3));
    Texture picture;
    ASSERT_TRUE(picture.Create(4, 4, TextureKind::RGBA, 1, false));
    {
        TextureLock lock(picture, false, true);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) lock.SetTexel(x, y, 0xFF336699);
    }
    RenderTexture target, cube;
    ASSERT_TRUE(target.Create(32, 32, false));
    ASSERT_TRUE(cube.Create(8, 8, true));
    // Left bound so that the reset meets a buffer in use and has to drop the binding.
    dynamic.Bind();

    Graphics::EndScene();
    // Reports a device in need of a reset without losing the real one, so BeginFrameWith takes its
    // reset path. Direct3D 9 refuses a reset while render targets are still held, so they must be
    // let go and made again.
    ScriptedLevels ops{CooperativeLevel::NeedsReset};
    ASSERT_TRUE(D3D9::BeginFrameWith(ops, true));
    EXPECT_EQ(Graphics::BoundVertexBuffer(), nullptr);
    EXPECT_FALSE(dynamic.GetRecord()->filled);  // made again, empty

    // The managed texture drawn into the render texture, read back.
    ASSERT_TRUE(target.Begin(false, 1, 100, nullptr, 0));
    Graphics::Clear(0xFF000000, true, true, false);
    picture.Bind(0);
    // Covers only the left half of the 32-pixel target: x = 4 shows the picture, x = 28 the clear
    // colour.
    DrawScreenQuad(0, 0, 16, 32);
    target.End();
    ASSERT_TRUE(cube.Begin(false, 1, 100, nullptr, 4));
    Graphics::Clear(0xFF00FF00, true, true, false);
    cube.End();

    // Both buffers drawn on the screen, the dynamic one refilled as every frame does.
    Graphics::UnbindTexture(0);
    Graphics::Clear(0xFF000000, true, true, false);
    ASSERT_TRUE(Fill(dynamic, upper, 3));
    // Not refilled after the reset, unlike the dynamic buffer: a static buffer must keep its
    // vertices.
    fixed.Bind();
    Graphics::DrawTriangles(1, 0);
    dynamic.Bind();
    Graphics::DrawTriangles(1, 0);
    Graphics::EndScene();
    EXPECT_EQ(TargetPixel(target, 0, 4, 4), 0x336699u);
    EXPECT_EQ(TargetPixel(target, 0, 28, 4), 0u);
    EXPECT_EQ(TargetPixel(cube, D3DCUBEMAP_FACE_NEGATIVE_Z, 4, 4), 0x00FF00u);
    EXPECT_EQ(BackBufferRgb(4, Height - 4), 0x0000FFu);
    EXPECT_EQ(BackBufferRgb(Width - 4, 4), 0xFFFF00u);
}

}  // namespace
