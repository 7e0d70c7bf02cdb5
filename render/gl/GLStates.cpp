#include <cstring>
#include <iterator>

#include "render/CullWinding.h"
#include "render/Graphics.h"
#include "render/Projection2D.h"
#include "render/gl/GLPrivate.h"

namespace {

enum class FlagKind { Capability, DepthMask, PolygonMode, ColorMask };

struct FlagState {
    FlagKind kind;
    GLenum state;  // the capability, or the state that is queried for the others
};

// Indexed by RenderFlag.
constexpr FlagState FlagStates[] = {
    {FlagKind::Capability, GL_DEPTH_TEST},    {FlagKind::DepthMask, GL_DEPTH_WRITEMASK},
    {FlagKind::Capability, GL_BLEND},         {FlagKind::Capability, GL_ALPHA_TEST},
    {FlagKind::Capability, GL_STENCIL_TEST},  {FlagKind::Capability, GL_LIGHTING},
    {FlagKind::PolygonMode, GL_POLYGON_MODE}, {FlagKind::ColorMask, GL_COLOR_WRITEMASK},
};
static_assert(std::size(FlagStates) == static_cast<size_t>(RenderFlag::Count));

// Indexed by CompareFunc.
constexpr GLenum CompareFuncs[] = {GL_NEVER, GL_ALWAYS, GL_EQUAL,   GL_NOTEQUAL,
                                   GL_LESS,  GL_LEQUAL, GL_GREATER, GL_GEQUAL};
static_assert(std::size(CompareFuncs) == static_cast<size_t>(CompareFunc::Count));

// Indexed by StencilOp. Plain increment and decrement clamp in OpenGL.
constexpr GLenum StencilOps[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT};
static_assert(std::size(StencilOps) == static_cast<size_t>(StencilOp::Count));

// Indexed by BlendFactor.
constexpr GLenum BlendFactors[] = {GL_ZERO,
                                   GL_ONE,
                                   GL_SRC_COLOR,
                                   GL_ONE_MINUS_SRC_COLOR,
                                   GL_SRC_ALPHA,
                                   GL_ONE_MINUS_SRC_ALPHA,
                                   GL_DST_ALPHA,
                                   GL_ONE_MINUS_DST_ALPHA,
                                   GL_DST_COLOR,
                                   GL_ONE_MINUS_DST_COLOR,
                                   GL_SRC_ALPHA_SATURATE};
static_assert(std::size(BlendFactors) == static_cast<size_t>(BlendFactor::Count));

template <size_t N, typename Enum>
Enum FromNative(const GLenum (&table)[N], uint32_t native, Enum unknown) {
    for (size_t i = 0; i < N; ++i)
        if (table[i] == native) return static_cast<Enum>(i);
    return unknown;
}

template <typename Enum>
bool InRange(Enum value) {
    return static_cast<uint32_t>(value) < static_cast<uint32_t>(Enum::Count);
}

GLint GetInteger(GLenum state) {
    GLint value = 0;
    glGetIntegerv(state, &value);
    return value;
}

GLfloat GetFloat(GLenum state) {
    GLfloat value = 0.0f;
    glGetFloatv(state, &value);
    return value;
}

CompareFunc GetCompare(GLenum state) { return Graphics::FromNativeCompare(static_cast<uint32_t>(GetInteger(state))); }
StencilOp GetStencilOp(GLenum state) { return Graphics::FromNativeStencilOp(static_cast<uint32_t>(GetInteger(state))); }

void SetMatrix(float target[16], const float source[16]) { std::memcpy(target, source, 16 * sizeof(float)); }

int32_t SetupWidth() { return static_cast<int32_t>(Graphics::GetSetup()->width); }
int32_t SetupHeight() { return static_cast<int32_t>(Graphics::GetSetup()->height); }

}  // namespace

namespace Graphics {

void SetRenderFlag(RenderFlag flag, bool on) {
    const auto index = static_cast<size_t>(flag);
    if (index >= std::size(FlagStates)) return;
    const FlagState& entry = FlagStates[index];
    const GLboolean value = on ? GL_TRUE : GL_FALSE;
    switch (entry.kind) {
    case FlagKind::Capability:
        if (on)
            glEnable(entry.state);
        else
            glDisable(entry.state);
        break;
    case FlagKind::DepthMask: glDepthMask(value); break;
    case FlagKind::PolygonMode: glPolygonMode(GL_FRONT_AND_BACK, on ? GL_LINE : GL_FILL); break;
    case FlagKind::ColorMask: glColorMask(value, value, value, value); break;
    }
}

bool GetRenderFlag(RenderFlag flag) {
    const auto index = static_cast<size_t>(flag);
    if (index >= std::size(FlagStates)) return false;
    const FlagState& entry = FlagStates[index];
    switch (entry.kind) {
    case FlagKind::Capability: return glIsEnabled(entry.state) == GL_TRUE;
    case FlagKind::DepthMask: return GetInteger(GL_DEPTH_WRITEMASK) != 0;
    case FlagKind::PolygonMode: {
        GLint modes[2] = {GL_FILL, GL_FILL};  // front, back
        glGetIntegerv(GL_POLYGON_MODE, modes);
        return modes[1] == GL_LINE;
    }
    case FlagKind::ColorMask: {
        GLboolean mask[4] = {};
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        return mask[0] == GL_TRUE;
    }
    }
    return false;
}

// The culled face stays the back face; the winding of the front face carries the mode.
void SetCullMode(CullMode mode) {
    if (!InRange(mode)) return;
    const CulledWinding winding = CulledWindingFor(mode, IsMirrored());
    if (winding == CulledWinding::None) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glFrontFace(winding == CulledWinding::CounterClockwise ? GL_CW : GL_CCW);
}

CullMode GetCullMode() {
    if (!glIsEnabled(GL_CULL_FACE)) return CullMode::None;
    const bool clockwiseFront = GetInteger(GL_FRONT_FACE) == GL_CW;
    return CullModeFor(clockwiseFront ? CulledWinding::CounterClockwise : CulledWinding::Clockwise, IsMirrored());
}

void SetDepthFunc(CompareFunc func) {
    if (InRange(func)) glDepthFunc(ToNativeCompare(func));
}
CompareFunc GetDepthFunc() { return GetCompare(GL_DEPTH_FUNC); }

void SetAlphaFunc(CompareFunc func) {
    if (InRange(func)) glAlphaFunc(ToNativeCompare(func), GetFloat(GL_ALPHA_TEST_REF));
}
CompareFunc GetAlphaFunc() { return GetCompare(GL_ALPHA_TEST_FUNC); }

void SetAlphaRef(float reference) { glAlphaFunc(static_cast<GLenum>(GetInteger(GL_ALPHA_TEST_FUNC)), reference); }
float GetAlphaRef() { return GetFloat(GL_ALPHA_TEST_REF); }

void SetStencilFunc(CompareFunc func, uint32_t reference) {
    if (InRange(func)) glStencilFunc(ToNativeCompare(func), static_cast<GLint>(reference), ~0u);
}
CompareFunc GetStencilFunc() { return GetCompare(GL_STENCIL_FUNC); }
uint32_t GetStencilRef() { return static_cast<uint32_t>(GetInteger(GL_STENCIL_REF)); }

void SetStencilOps(StencilOp fail, StencilOp depthFail, StencilOp pass) {
    if (!InRange(fail) || !InRange(depthFail) || !InRange(pass)) return;
    glStencilOp(ToNativeStencilOp(fail), ToNativeStencilOp(depthFail), ToNativeStencilOp(pass));
}
StencilOp GetStencilFailOp() { return GetStencilOp(GL_STENCIL_FAIL); }
StencilOp GetStencilDepthFailOp() { return GetStencilOp(GL_STENCIL_PASS_DEPTH_FAIL); }
StencilOp GetStencilPassOp() { return GetStencilOp(GL_STENCIL_PASS_DEPTH_PASS); }

void SetBlendFunc(BlendFactor source, BlendFactor destination) {
    glBlendFunc(ToNativeBlend(source), ToNativeBlend(destination));
}

Viewport GetViewport() {
    GLint native[4] = {};
    glGetIntegerv(GL_VIEWPORT, native);
    return {native[0], SetupHeight() - native[3] - native[1], native[2], native[3]};
}

uint32_t ToNativeRenderFlag(RenderFlag flag) { return InRange(flag) ? FlagStates[static_cast<size_t>(flag)].state : 0; }

uint32_t ToNativeCompare(CompareFunc func) {
    return InRange(func) ? CompareFuncs[static_cast<size_t>(func)] : GL_ALWAYS;
}

CompareFunc FromNativeCompare(uint32_t native) { return FromNative(CompareFuncs, native, CompareFunc::GreaterEqual); }

uint32_t ToNativeStencilOp(StencilOp op) { return InRange(op) ? StencilOps[static_cast<size_t>(op)] : GL_KEEP; }

StencilOp FromNativeStencilOp(uint32_t native) { return FromNative(StencilOps, native, StencilOp::Invert); }

uint32_t ToNativeBlend(BlendFactor factor) {
    const auto index = static_cast<uint32_t>(factor);
    return BlendFactors[index < std::size(BlendFactors) ? index : std::size(BlendFactors) - 1];
}

void SetViewport(const Viewport& viewport) {
    // The window's origin is its top-left corner; OpenGL counts from the bottom.
    glViewport(viewport.x, SetupHeight() - viewport.y - viewport.height, viewport.width, viewport.height);
}

void Begin2D(int32_t x, int32_t y, int32_t width, int32_t height) {
    SetMatrix(GLMatrices::world, IdentityMatrix);
    SetMatrix(GLMatrices::view, IdentityMatrix);
    GLMatrices::LoadModelView();
    BuildPixelProjection(x, y, width, height, GLMatrices::projection);
    GLMatrices::LoadProjection();
    SetViewport({x, y, width, height});
}

void Begin2DFullScreen() { Begin2D(0, 0, SetupWidth(), SetupHeight()); }

void SetDefaultRenderStates() {
    SetDefaultRenderFlags();
    SetCullMode(CullMode::CullCounterClockwise);
    glAlphaFunc(GL_NOTEQUAL, 0.0f);
    SetDepthFunc(CompareFunc::LessEqual);
    SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
    SetMatrix(GLMatrices::projection, IdentityMatrix);
    GLMatrices::LoadProjection();
    SetMatrix(GLMatrices::view, IdentityMatrix);
    SetMatrix(GLMatrices::world, IdentityMatrix);
    GLMatrices::LoadModelView();
    ResetViewport();
}

}  // namespace Graphics
