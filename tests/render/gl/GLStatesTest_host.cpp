/*
 * Sets render states through Graphics and checks that its getters answer what was set and, for
 * many of them, that OpenGL holds the translated value. A device is created before a test body
 * runs and released after it. The states belong to Graphics and the GL context, not to an object a
 * test owns, so a test usually writes a state, reads it back through Graphics and then asks the
 * context with glGetIntegerv or its kin. That last step is what shows translated constants,
 * reversed winding and the flipped viewport.
 */
#include <gtest/gtest.h>

#include "render/Graphics.h"
#include "render/gl/GLHeaders.h"

namespace {

class GLStatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::Setup setup{};
        setup.colour32 = true;
        // The viewport test depends on this size: it flips against 768 and expects a reset to give
        // 1024 by 768.
        setup.width = 1024;
        setup.height = 768;
        setup.stencil = true;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may call GL
        // without checking for a device.
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
    }
    void TearDown() override {
        // The cull mode test ends with mirroring on, so it is switched off here, while there is
        // still a device.
        Graphics::SetMirrored(false);
        Graphics::ReleaseDevice();
        // Must follow ReleaseDevice, which runs these callbacks; clearing the list first would
        // leave their work undone.
        ShutdownCallbacks.Clear();
    }
};

TEST_F(GLStatesTest, EveryFlagIsSetAndReadBack) {
    for (int flag = 0; flag < static_cast<int>(RenderFlag::Count); ++flag)
        for (bool on : {true, false, true}) {
            // The order true, false, true passes through both changes whatever the flag held at
            // the start.
            Graphics::SetRenderFlag(static_cast<RenderFlag>(flag), on);
            EXPECT_EQ(Graphics::GetRenderFlag(static_cast<RenderFlag>(flag)), on) << flag;
        }
    // Count is one past the last flag, and asking for it is expected to answer false.
    EXPECT_FALSE(Graphics::GetRenderFlag(RenderFlag::Count));
}

// Reading state back from the driver stalls it: the getters answer what the setters wrote, even
// when the driver's state was changed behind their back.
TEST_F(GLStatesTest, GettersNeverAskTheDriver) {
    // Each value set here differs from what the raw GL calls below write, so a getter that asked
    // the driver would give itself away.
    Graphics::SetRenderFlag(RenderFlag::DepthTest, true);
    Graphics::SetCullMode(CullMode::CullClockwise);
    Graphics::SetDepthFunc(CompareFunc::Greater);
    Graphics::SetAlphaFunc(CompareFunc::Equal);
    Graphics::SetStencilFunc(CompareFunc::Less, 9);
    Graphics::SetStencilOps(StencilOp::Zero, StencilOp::Invert, StencilOp::Replace);
    Graphics::SetViewport({10, 20, 30, 40});
    // Element 11 is 1 and element 14 is 5, so a getter that swapped rows and columns would fail
    // too.
    float projection[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 1, 0, 0, 5, 0};
    Graphics::SetProjectionMatrix(projection);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_NEVER);
    glAlphaFunc(GL_ALWAYS, 1.0f);
    glStencilFunc(GL_NEVER, 1, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glViewport(0, 0, 1, 1);
    // glLoadIdentity acts on the current matrix mode, so the projection is selected first and the
    // model-view mode put back afterwards.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);

    EXPECT_TRUE(Graphics::GetRenderFlag(RenderFlag::DepthTest));
    EXPECT_EQ(Graphics::GetCullMode(), CullMode::CullClockwise);
    EXPECT_EQ(Graphics::GetDepthFunc(), CompareFunc::Greater);
    EXPECT_EQ(Graphics::GetAlphaFunc(), CompareFunc::Equal);
    EXPECT_EQ(Graphics::GetStencilFunc(), CompareFunc::Less);
    EXPECT_EQ(Graphics::GetStencilRef(), 9u);
    EXPECT_EQ(Graphics::GetStencilFailOp(), StencilOp::Zero);
    EXPECT_EQ(Graphics::GetStencilDepthFailOp(), StencilOp::Invert);
    EXPECT_EQ(Graphics::GetStencilPassOp(), StencilOp::Replace);
    const Viewport viewport = Graphics::GetViewport();
    EXPECT_EQ(viewport.x, 10);
    EXPECT_EQ(viewport.y, 20);
    EXPECT_EQ(viewport.width, 30);
    EXPECT_EQ(viewport.height, 40);
    float back[16];
    Graphics::GetProjectionMatrix(back);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(back[i], projection[i]) << i;
}

TEST_F(GLStatesTest, CompareStencilAndBlendTablesRoundTrip) {
    for (int i = 0; i < static_cast<int>(CompareFunc::Count); ++i) {
        const auto func = static_cast<CompareFunc>(i);
        Graphics::SetDepthFunc(func);
        Graphics::SetAlphaFunc(func);
        // The reference changes with the function (i = 3 sends 43), so one left over from the pass
        // before would show.
        Graphics::SetStencilFunc(func, 40u + i);
        EXPECT_EQ(Graphics::GetDepthFunc(), func);
        EXPECT_EQ(Graphics::GetAlphaFunc(), func);
        EXPECT_EQ(Graphics::GetStencilFunc(), func);
        EXPECT_EQ(Graphics::GetStencilRef(), 40u + i);
        // The two conversions must undo each other, so no two functions may share a native value.
        EXPECT_EQ(Graphics::FromNativeCompare(Graphics::ToNativeCompare(func)), func);
    }
    for (int i = 0; i < static_cast<int>(StencilOp::Count); ++i) {
        const auto op = static_cast<StencilOp>(i);
        // The three slots get different operations, which exposes swapped arguments. The wrap at 6
        // keeps the casts in range: i = 5 gives 0 and 1.
        const auto next = static_cast<StencilOp>((i + 1) % 6);
        const auto last = static_cast<StencilOp>((i + 2) % 6);
        Graphics::SetStencilOps(op, next, last);
        EXPECT_EQ(Graphics::GetStencilFailOp(), op);
        EXPECT_EQ(Graphics::GetStencilDepthFailOp(), next);
        EXPECT_EQ(Graphics::GetStencilPassOp(), last);
    }
    // 0x1234 is neither a GL comparison nor a GL stencil operation; for unknown values the
    // conversions answer these fixed enumerators.
    EXPECT_EQ(Graphics::FromNativeCompare(0x1234), CompareFunc::GreaterEqual);
    EXPECT_EQ(Graphics::FromNativeStencilOp(0x1234), StencilOp::Invert);

    Graphics::SetBlendFunc(BlendFactor::DestColor, static_cast<BlendFactor>(25));
    // Source and destination factor are read under their own names, so sending them in the wrong
    // order would be noticed.
    GLint value = 0;
    glGetIntegerv(GL_BLEND_SRC, &value);
    EXPECT_EQ(value, GL_DST_COLOR);
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(value, GL_SRC_ALPHA_SATURATE);
}

// glAlphaFunc takes function and reference in one call, so each setter has to send the other's
// current value along. The order function, reference, function covers both directions, and the
// last check asks the context whether 127/255 survived the second function. The 127 is 0.5 x 255 =
// 127.5 with its fraction cut.
TEST_F(GLStatesTest, AlphaReferenceKeepsTheFunctionAndTheOtherWayRound) {
    Graphics::SetAlphaFunc(CompareFunc::Greater);
    Graphics::SetAlphaRef(0.5f);  // kept as 127, as on the Direct3D device
    EXPECT_EQ(Graphics::GetAlphaFunc(), CompareFunc::Greater);
    EXPECT_FLOAT_EQ(Graphics::GetAlphaRef(), 127.0f / 255.0f);
    Graphics::SetAlphaFunc(CompareFunc::Less);
    EXPECT_FLOAT_EQ(Graphics::GetAlphaRef(), 127.0f / 255.0f);
    GLfloat deviceReference = 0.0f;
    glGetFloatv(GL_ALPHA_TEST_REF, &deviceReference);
    EXPECT_FLOAT_EQ(deviceReference, 127.0f / 255.0f);
}

TEST_F(GLStatesTest, CullModesThroughTheWindingMirror) {
    GLint front = 0;
    for (bool mirrored : {false, true}) {
        Graphics::SetMirrored(mirrored);
        for (int mode = 0; mode < 3; ++mode) {
            Graphics::SetCullMode(static_cast<CullMode>(mode));
            // Mirroring alters the winding GL is given, but must not leak into the mode the getter
            // answers.
            EXPECT_EQ(Graphics::GetCullMode(), static_cast<CullMode>(mode)) << mirrored;
        }
    }
    Graphics::SetMirrored(false);
    Graphics::SetCullMode(CullMode::CullCounterClockwise);
    glGetIntegerv(GL_FRONT_FACE, &front);
    EXPECT_EQ(front, GL_CW);
    // No SetCullMode follows, so SetMirrored itself has to send the new winding to GL at once.
    Graphics::SetMirrored(true);
    glGetIntegerv(GL_FRONT_FACE, &front);
    EXPECT_EQ(front, GL_CCW);  // counter-clockwise triangles now face the viewer
    EXPECT_EQ(Graphics::GetCullMode(), CullMode::CullCounterClockwise);
    Graphics::SetCullMode(CullMode::None);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(Graphics::GetCullMode(), CullMode::None);
}

Matrix4 Sample(float base) {
    Matrix4 m;
    for (int i = 0; i < 16; ++i) m.m[i] = base + static_cast<float>(i * i % 7) - 0.5f * static_cast<float>(i);
    return m;
}

TEST_F(GLStatesTest, MatricesReadBackAndTheModelViewIsViewAfterWorld) {
    const Matrix4 world = Sample(1.0f);
    const Matrix4 view = Sample(-2.0f);
    float projection[16];
    for (int i = 0; i < 16; ++i) projection[i] = static_cast<float>(i) * 0.25f;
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

    // OpenGL's model-view, read as column-major, is view x world in the Matrix4 convention.
    const Matrix4 expected = Matrix4::Multiply(view, world);
    float modelView[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    // GL's flat index runs down the columns and Matrix4's along the rows: row 0, column 3 is
    // modelView[12] against expected.m[3]. The tolerance leaves room for rounding in the product.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(modelView[column * 4 + row], expected.m[row * 4 + column], 1e-3f);
    float glProjection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, glProjection);
    // The projection's sixteen floats reach GL in the order given, without the change of layout
    // seen for the model-view.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(glProjection[i], projection[i]);

    float transposed[16];
    for (int i = 0; i < 16; ++i) transposed[i] = static_cast<float>(i);
    // Element 1 (row 0, column 1) trades places with element 4, and 14 (row 3, column 2) with 11;
    // 5 lies on the diagonal and stays.
    Graphics::TransposeMatrix(transposed);
    EXPECT_EQ(transposed[1], 4.0f);
    EXPECT_EQ(transposed[14], 11.0f);
    EXPECT_EQ(transposed[5], 5.0f);
}

TEST_F(GLStatesTest, ViewportFlipsAgainstTheSetupHeight) {
    // Graphics counts y from the top and glViewport from the bottom, so the native y is 768 - y -
    // height, here 768 - 0 - 384 = 384. The getter must still answer the 0 that was set.
    Graphics::SetViewport({0, 0, 1024, 384});
    GLint native[4];
    glGetIntegerv(GL_VIEWPORT, native);
    EXPECT_EQ(native[1], 384);
    Viewport back = Graphics::GetViewport();
    EXPECT_EQ(back.y, 0);
    EXPECT_EQ(back.height, 384);
    Graphics::SetViewportRect(10, 20, 300, 200);
    int32_t x, y, width, height;
    Graphics::GetViewportRect(x, y, width, height);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 200);
    glGetIntegerv(GL_VIEWPORT, native);
    EXPECT_EQ(native[1], 768 - 20 - 200);
    Graphics::ResetViewport();
    back = Graphics::GetViewport();
    EXPECT_EQ(back.width, 1024);
    EXPECT_EQ(back.height, 768);
    EXPECT_EQ(back.y, 0);
}

TEST_F(GLStatesTest, DefaultsAfterEverythingWasChanged) {
    // These values differ from the defaults expected below, so a state that SetDefaultRenderStates
    // left out would show. AlphaTest is not changed first; just its final value is checked.
    Graphics::SetRenderFlag(RenderFlag::Stencil, true);
    Graphics::SetCullMode(CullMode::None);
    Graphics::SetDepthFunc(CompareFunc::Never);
    Graphics::SetAlphaFunc(CompareFunc::Always);
    Graphics::SetAlphaRef(0.7f);
    Graphics::SetDefaultRenderStates();
    EXPECT_FALSE(Graphics::GetRenderFlag(RenderFlag::Stencil));
    EXPECT_TRUE(Graphics::GetRenderFlag(RenderFlag::AlphaTest));
    EXPECT_EQ(Graphics::GetCullMode(), CullMode::CullCounterClockwise);
    EXPECT_EQ(Graphics::GetDepthFunc(), CompareFunc::LessEqual);
    EXPECT_EQ(Graphics::GetAlphaFunc(), CompareFunc::NotEqual);
    EXPECT_FLOAT_EQ(Graphics::GetAlphaRef(), 0.0f);
}

}  // namespace
