/*
 * Draws into 2D and cube render textures and reads them back as texels, checking orientation, face
 * order, projection, viewport and culling state. A test creates a target, calls Begin, clears or
 * draws, and calls End before ReadTarget binds the texture. Begin may be called again for another
 * face or viewport without an End in between, and one End then returns to the screen. Rows come
 * back bottom first, so a texel is found at row * width + column.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "render/Draw.h"
#include "render/RenderTexture.h"
#include "render/VertexBuffer.h"
#include "render/gl/GLExtensions.h"
#include "tests/render/ColouredVertices.h"
#include "tests/render/gl/GLTestDevice_host.h"

namespace {

using GLRenderTexturesTest = GLDeviceTestBase;

// The stride of 16 bytes is three floats and one packed colour.
bool MakeTriangle(VertexBuffer& buffer, const ColouredVertex (&vertices)[3]) {
    return buffer.Create(3, ColouredFormat, 16, false, true) && Fill(buffer, vertices, 3);
}

// Level 0 of a face (or of the 2D texture), as 0xAABBGGRR words from the bottom row up.
std::vector<uint32_t> ReadTarget(const RenderTexture& target, GLenum image) {
    // glGetTexImage reads whatever is bound to the active unit. BindTexture leaves the unit alone
    // while the target is being drawn into, so End must come before this call.
    target.BindTexture(0);
    std::vector<uint32_t> texels(static_cast<size_t>(target.Width() * target.Height()));
    glGetTexImage(image, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

TEST_F(GLRenderTexturesTest, CreationRefusesCubesThatAreNotSquare) {
    RenderTexture target;
    EXPECT_FALSE(target.Begin(false, 1, 10, nullptr, 0));
    // A refused Create leaves the object empty but usable: the same target is created as a plain
    // 2D texture just below.
    EXPECT_FALSE(target.Create(256, 128, true));
    EXPECT_TRUE(target.IsEmpty());
    ASSERT_TRUE(target.Create(256, 128, false));
    EXPECT_EQ(target.Width(), 256);
    EXPECT_FALSE(target.GetRecord()->cube);
}

TEST_F(GLRenderTexturesTest, EachCubeFaceLandsInItsDeviceFace) {
    const PackedColor colours[6] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF00FFFF, 0xFFFF00FF, 0xFFFFFF00};
    RenderTexture cube;
    ASSERT_TRUE(cube.Create(16, 16, true));
    Graphics::SetCullMode(CullMode::CullCounterClockwise);
    for (int32_t face = 0; face < 6; ++face) {
        ASSERT_TRUE(cube.Begin(false, 1, 100, nullptr, face));
        // Drawing into a cube face is mirrored, which reverses the winding. End must undo that and
        // still report the cull mode the caller set.
        EXPECT_TRUE(Graphics::IsMirrored());
        Graphics::Clear(colours[face], true, true, false);
    }
    cube.End();
    EXPECT_FALSE(Graphics::IsMirrored());
    EXPECT_EQ(Graphics::GetCullMode(), CullMode::CullCounterClockwise);
    // Faces 4 and 5 are the minus and plus z sides here, the reverse of OpenGL's order, so the
    // last two entries are swapped.
    const GLenum deviceFaces[6] = {GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X,
                                   GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
                                   GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, GL_TEXTURE_CUBE_MAP_POSITIVE_Z};
    // Element 17 is row 1, column 1 of a 16 wide face. As each face was cleared to one colour, any
    // texel would do.
    for (int32_t face = 0; face < 6; ++face) EXPECT_EQ(ReadTarget(cube, deviceFaces[face])[17], colours[face]) << face;
}

TEST_F(GLRenderTexturesTest, TheFaceViewOfMinusZSeesWhatLiesBelow) {
    // A triangle across the -z axis, five units below the eye.
    const ColouredVertex below[3] = {{-20, -20, -5, 0xFF00FF00}, {20, -20, -5, 0xFF00FF00}, {0, 20, -5, 0xFF00FF00}};
    VertexBuffer triangle;
    ASSERT_TRUE(MakeTriangle(triangle, below));
    RenderTexture cube;
    ASSERT_TRUE(cube.Create(16, 16, true));
    Graphics::SetCullMode(CullMode::None);
    Graphics::SetWorldMatrix(Matrix4::Identity());
    for (int32_t face : {4, 5}) {
        // With true, Begin sets a projection of its own from the near and far distances. The
        // triangle at distance 5 lies between 1 and 100.
        ASSERT_TRUE(cube.Begin(true, 1, 100, nullptr, face));
        Graphics::SetViewMatrix(RenderTexture::CubeFaceView(face, {0, 0, 0}));
        Graphics::Clear(0xFF000000, true, true, false);
        triangle.Bind();
        Graphics::DrawTriangles(1, 0);
    }
    cube.End();
    // The middle texel of the face that looks down is covered by the triangle. The opposite face
    // looks away from it and keeps its black clear colour.
    EXPECT_EQ(ReadTarget(cube, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z)[8 * 16 + 8], 0xFF00FF00u);
    EXPECT_EQ(ReadTarget(cube, GL_TEXTURE_CUBE_MAP_POSITIVE_Z)[8 * 16 + 8], 0xFF000000u);
    float zeros[16];
    // Faces run from 0 to 5, and any other number such as 6 gives a matrix of zeros, whatever the
    // eye position.
    const Matrix4 outside = RenderTexture::CubeFaceView(6, {1, 2, 3});
    std::memset(zeros, 0, sizeof(zeros));
    EXPECT_EQ(std::memcmp(outside.m, zeros, sizeof(zeros)), 0);
}

TEST_F(GLRenderTexturesTest, TwoDimensionalTargetsAreStoredUpsideDown) {
    // The upper half of clip space in green over red.
    const ColouredVertex top[3] = {{-3, 0, 0.5f, 0xFF00FF00}, {0, 3, 0.5f, 0xFF00FF00}, {3, 0, 0.5f, 0xFF00FF00}};
    VertexBuffer upper;
    ASSERT_TRUE(MakeTriangle(upper, top));
    RenderTexture target;
    ASSERT_TRUE(target.Create(16, 8, false));
    Graphics::SetCullMode(CullMode::None);
    // The screen is cleared to black before Begin, so that drawing which missed the target would
    // show up in the last check.
    Graphics::Clear(0xFF000000, true, true, false);
    ASSERT_TRUE(target.Begin(false, 1, 100, nullptr, 0));
    Graphics::Clear(0xFF0000FF, true, true, false);
    upper.Bind();
    Graphics::DrawTriangles(1, 0);
    target.End();
    const std::vector<uint32_t> texels = ReadTarget(target, GL_TEXTURE_2D);
    EXPECT_EQ(texels[8], 0xFF0000FFu);           // first row in memory: the bottom of the picture
    EXPECT_EQ(texels[7 * 16 + 8], 0xFF00FF00u);  // last row: its top
    EXPECT_EQ(PixelAt(5, 5), 0xFF000000u) << "the screen was not drawn into";
}

TEST_F(GLRenderTexturesTest, ProjectionViewportAndBindingWhileDrawnInto) {
    RenderTexture target, other;
    ASSERT_TRUE(target.Create(512, 256, false));
    ASSERT_TRUE(other.Create(8, 8, false));
    const float kept[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1};
    Graphics::SetProjectionMatrix(kept);
    // With false, Begin keeps the projection set by the caller, bit for bit.
    ASSERT_TRUE(target.Begin(false, 1, 100, nullptr, 0));
    float projection[16];
    Graphics::GetProjectionMatrix(projection);
    EXPECT_EQ(std::memcmp(projection, kept, sizeof(kept)), 0);

    const Viewport part{16, 8, 256, 64};
    // Begin is called again without End, this time with a projection of its own and only part of
    // the target.
    ASSERT_TRUE(target.Begin(true, 1, 101, &part, 0));
    Graphics::GetProjectionMatrix(projection);
    const float s = 1.0f / std::tan(0.7853982f / 2.0f);
    // The aspect comes from the viewport, not the target: 256 / 64 = 4, so x is scaled by a
    // quarter of s, which is about 2.414 for a 45 degree field of view.
    EXPECT_FLOAT_EQ(projection[0], 0.25f * s);
    EXPECT_FLOAT_EQ(projection[5], s);
    // Depth runs from 0 to 1. At z = 1 it is 1.01 - 1.01 = 0, and at z = 101 it is (102.01 - 1.01)
    // / 101 = 1.
    EXPECT_FLOAT_EQ(projection[10], 101.0f / 100.0f);
    EXPECT_FLOAT_EQ(projection[11], 1.0f);
    EXPECT_FLOAT_EQ(projection[14], -101.0f / 100.0f);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // A flip against the height of 256 would give 256 - 8 - 64 = 184 instead.
    EXPECT_EQ(viewport[1], 8);  // the target's own rows: no flip
    EXPECT_EQ(viewport[3], 64);

    other.BindTexture(1);
    GLint before = 0, after = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &before);
    target.BindTexture(1);  // being drawn into: the unit stays as it was
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &after);
    EXPECT_EQ(after, before);
    target.End();
    target.BindTexture(1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &after);
    EXPECT_NE(after, before);
    // Binding an empty render texture switches 2D texturing off for the unit.
    RenderTexture().BindTexture(1);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

// Inside a target the viewport is flipped against the target's height, not the window's.
TEST_F(GLRenderTexturesTest, ViewportsInATargetCountFromItsOwnTop) {
    RenderTexture target;
    ASSERT_TRUE(target.Create(32, 8, false));  // the window is 32 by 32
    ASSERT_TRUE(target.Begin(false, 1, 10, nullptr, 0));
    Graphics::Clear(0xFF000000, true, true, false);
    Graphics::SetCullMode(CullMode::None);
    // Counted from the target's top this is 8 - 0 - 4 = 4, so rows 4 to 7 in memory turn red and
    // row 1 stays black. The window's height would give 28, outside the target.
    Graphics::Begin2D(0, 0, 32, 4);  // the upper half
    Draw::GradientRect(0, 0, 32, 4, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF);
    const Viewport viewport = Graphics::GetViewport();
    EXPECT_EQ(viewport.height, 4);
    target.End();
    const std::vector<uint32_t> texels = ReadTarget(target, GL_TEXTURE_2D);  // bottom row first
    EXPECT_EQ(texels[6 * 32 + 5], 0xFF0000FFu);
    EXPECT_EQ(texels[1 * 32 + 5], 0xFF000000u);
}

}  // namespace
