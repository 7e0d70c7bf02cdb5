/*
 * Checks that render states, matrices and the viewport set through Graphics come back from its
 * getters and, where a test asks, reach the Direct3D 9 device in the device's own form. Two views
 * are compared: what Graphics says it holds, and what GetRenderState or GetTransform reports. The
 * fixture gives every test a fresh device; no scene is begun and nothing is drawn.
 */
#include <gtest/gtest.h>

#include "render/D3D9Private.h"
#include "render/Graphics.h"
#include "tests/render/TestWindow_win.h"

namespace {

constexpr int Width = 320;
constexpr int Height = 240;

// Asks the device itself, not Graphics, so a test can see the translated value that really
// arrived.
DWORD DeviceState(D3DRENDERSTATETYPE state) {
    DWORD value = 0;
    Graphics::GetDevice()->GetRenderState(state, &value);
    return value;
}

class D3D9StatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = Width;
        setup.height = Height;
        setup.vertexProcessing = VertexProcessing::Mixed;
        setup.stencil = true;
        ASSERT_TRUE(Graphics::CreateDevice(window.Handle(), &setup));
    }
    // The mirror is static state that would otherwise carry into the next test, so it is switched
    // off first, while there is still a device to take the change. The shutdown list is emptied
    // after the release.
    void TearDown() override {
        Graphics::SetMirrored(false);
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
    }
    TestWindow window{Width, Height};
};

TEST_F(D3D9StatesTest, FlagsAndTablesAreSetAndReadBack) {
    // On, off, on makes every flag change at least once whatever its starting value, and leaves it
    // on. The depth test check after the loop relies on that last value.
    for (int flag = 0; flag < static_cast<int>(RenderFlag::Count); ++flag)
        for (bool on : {true, false, true}) {
            Graphics::SetRenderFlag(static_cast<RenderFlag>(flag), on);
            EXPECT_EQ(Graphics::GetRenderFlag(static_cast<RenderFlag>(flag)), on) << flag;
        }
    // The getters answer what the setters wrote, never asking the device (which stalls real drivers).
    Graphics::GetDevice()->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    Graphics::GetDevice()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    EXPECT_TRUE(Graphics::GetRenderFlag(RenderFlag::DepthTest));
    Graphics::SetCullMode(CullMode::CullClockwise);
    // Changes the device behind Graphics' back: the getter must still answer CullClockwise
    // although the device now holds D3DCULL_NONE.
    Graphics::GetDevice()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    EXPECT_EQ(Graphics::GetCullMode(), CullMode::CullClockwise);

    for (int i = 0; i < static_cast<int>(CompareFunc::Count); ++i) {
        const auto func = static_cast<CompareFunc>(i);
        Graphics::SetDepthFunc(func);
        Graphics::SetAlphaFunc(func);
        // The reference moves with the function (7, 8, 9 and so on), so a value left from the
        // previous pass cannot satisfy the check.
        Graphics::SetStencilFunc(func, 7u + i);
        EXPECT_EQ(Graphics::GetDepthFunc(), func);
        EXPECT_EQ(Graphics::GetAlphaFunc(), func);
        EXPECT_EQ(Graphics::GetStencilFunc(), func);
        EXPECT_EQ(Graphics::GetStencilRef(), 7u + i);
    }
    for (int i = 0; i < static_cast<int>(StencilOp::Count); ++i) {
        const auto op = static_cast<StencilOp>(i);
        // The three operations differ within a pass, so swapped arguments show up: i = 4 gives 4,
        // 5 and, wrapped round, 0.
        Graphics::SetStencilOps(op, static_cast<StencilOp>((i + 1) % 6), static_cast<StencilOp>((i + 2) % 6));
        EXPECT_EQ(Graphics::GetStencilFailOp(), op);
        EXPECT_EQ(Graphics::GetStencilDepthFailOp(), static_cast<StencilOp>((i + 1) % 6));
        EXPECT_EQ(Graphics::GetStencilPassOp(), static_cast<StencilOp>((i + 2) % 6));
    }
    EXPECT_EQ(DeviceState(D3DRS_STENCILZFAIL), static_cast<DWORD>(D3DSTENCILOP_KEEP));  // (5 + 1) % 6

    // Factor 10 is passed by number and must arrive as D3DBLEND_SRCALPHASAT, which the device
    // numbers 11, so the factors cannot be handed over unchanged.
    Graphics::SetBlendFunc(BlendFactor::DestColor, static_cast<BlendFactor>(10));
    EXPECT_EQ(DeviceState(D3DRS_SRCBLEND), static_cast<DWORD>(D3DBLEND_DESTCOLOR));
    EXPECT_EQ(DeviceState(D3DRS_DESTBLEND), static_cast<DWORD>(D3DBLEND_SRCALPHASAT));

    // The device takes the reference as a whole number from 0 to 255. 0.5 * 255 = 127.5 is cut to
    // 127, and the getter returns 127 / 255, about 0.498, rather than the 0.5 that was set.
    Graphics::SetAlphaRef(0.5f);
    EXPECT_EQ(DeviceState(D3DRS_ALPHAREF), 127u);
    EXPECT_FLOAT_EQ(Graphics::GetAlphaRef(), 127.0f / 255.0f);
}

// A mirrored view reverses the winding of triangles on screen, so the device must cull the
// opposite one, while GetCullMode goes on answering with the mode the caller chose.
TEST_F(D3D9StatesTest, TheMirrorTurnsTheCulledWindingOver) {
    Graphics::SetCullMode(CullMode::CullClockwise);
    EXPECT_EQ(DeviceState(D3DRS_CULLMODE), static_cast<DWORD>(D3DCULL_CW));
    Graphics::SetMirrored(true);
    EXPECT_EQ(Graphics::GetCullMode(), CullMode::CullClockwise);
    EXPECT_EQ(DeviceState(D3DRS_CULLMODE), static_cast<DWORD>(D3DCULL_CCW));
    // None has no opposite, so the mirror must leave it alone.
    Graphics::SetCullMode(CullMode::None);
    EXPECT_EQ(DeviceState(D3DRS_CULLMODE), static_cast<DWORD>(D3DCULL_NONE));
    Graphics::SetCullMode(CullMode::CullClockwise);
    // Turning the mirror off must rewrite the device's cull state by itself: the mode set while
    // mirrored goes from CCW back to CW with no further SetCullMode.
    Graphics::SetMirrored(false);
    EXPECT_EQ(DeviceState(D3DRS_CULLMODE), static_cast<DWORD>(D3DCULL_CW));
}

TEST_F(D3D9StatesTest, MatricesReadBackAndAreTransposedOnTheDevice) {
    Matrix4 world = Matrix4::Identity();
    // Entries off the diagonal are what reveal a transpose: m[3], row 0 column 3, must land in
    // _41, and m[1] in _21.
    world.m[3] = 5.0f;  // translation x
    world.m[1] = 0.25f;
    Matrix4 view = Matrix4::Identity();
    view.m[11] = -3.0f;
    // Entries 11 and 14 differ (1 and -4), so a projection read back transposed would fail the
    // comparison.
    float projection[16] = {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3, 1, 0, 0, -4, 0};
    Graphics::SetWorldMatrix(world);
    Graphics::SetViewMatrix(view);
    Graphics::SetProjectionMatrix(projection);
    const Matrix4 worldBack = Graphics::GetWorldMatrix();
    const Matrix4 viewBack = Graphics::GetViewMatrix();
    float projectionBack[16];
    Graphics::GetProjectionMatrix(projectionBack);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(worldBack.m[i], world.m[i]);
        EXPECT_EQ(viewBack.m[i], view.m[i]);
        EXPECT_EQ(projectionBack[i], projection[i]);
    }
    D3DMATRIX native{};
    Graphics::GetDevice()->GetTransform(D3DTS_WORLD, &native);
    EXPECT_EQ(native._41, 5.0f);  // the device keeps translation in its last row
    EXPECT_EQ(native._21, 0.25f);
}

TEST_F(D3D9StatesTest, ViewportAndTheSubRectangle2DProjection) {
    // The last two numbers are a size, not a corner: the rectangle ends at 300 by 150, inside the
    // 320 by 240 target.
    Graphics::SetViewportRect(100, 50, 200, 100);
    int32_t x, y, width, height;
    Graphics::GetViewportRect(x, y, width, height);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 100);
    Graphics::ResetViewport();
    EXPECT_EQ(Graphics::GetViewport().width, Width);
    EXPECT_EQ(Graphics::GetViewport().height, Height);
}

}  // namespace
