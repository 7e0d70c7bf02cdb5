/*
 * Applies render states to OpenGL, turning the portable enums into native values through tables
 * indexed by them. Most setters refuse a value out of range, note the new one in the shared
 * States() record and then make the OpenGL call, so the record follows what was applied. Two
 * settings lie outside the caller's arguments: the mirrored flag decides which winding is culled,
 * and targetHeight decides how viewports are flipped. Both have to be set before the calls that
 * read them.
 */
#include <iterator>

#include "render/CullWinding.h"
#include "render/Graphics.h"
#include "render/Projection2D.h"
#include "render/RenderStateRecord.h"
#include "render/gl/GLPrivate.h"

namespace {

// Which call switches the flag: a capability goes through glEnable and glDisable, the others each
// have a function of their own.
enum class FlagKind { Capability, DepthMask, PolygonMode, ColorMask };

struct FlagState {
    FlagKind kind;
    GLenum state;  // the capability, or the state that stands for the others
};

// Indexed by RenderFlag.
constexpr FlagState FlagStates[] = {
    {FlagKind::Capability, GL_DEPTH_TEST},    {FlagKind::DepthMask, GL_DEPTH_WRITEMASK},
    {FlagKind::Capability, GL_BLEND},         {FlagKind::Capability, GL_ALPHA_TEST},
    {FlagKind::Capability, GL_STENCIL_TEST},  {FlagKind::Capability, GL_LIGHTING},
    {FlagKind::PolygonMode, GL_POLYGON_MODE}, {FlagKind::ColorMask, GL_COLOR_WRITEMASK},
};
// Catches a missing or surplus entry, but not two that are swapped; the order has to follow the
// enum by hand.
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

// The way back from a native value: the index of the first match is the enumerator, and a value
// not in the table gives unknown.
template <size_t N, typename Enum>
Enum FromNative(const GLenum (&table)[N], uint32_t native, Enum unknown) {
    for (size_t i = 0; i < N; ++i)
        if (table[i] == native) return static_cast<Enum>(i);
    return unknown;
}

template <typename Enum>
bool InRange(Enum value) {
    // The unsigned cast makes a negative value huge, so one comparison refuses both ends; Count
    // itself is refused too.
    return static_cast<uint32_t>(value) < static_cast<uint32_t>(Enum::Count);
}

int32_t targetHeight = 0;  // of the render texture drawn into, 0 for the window

int32_t SetupWidth() { return static_cast<int32_t>(Graphics::GetSetup()->width); }
int32_t SetupHeight() { return static_cast<int32_t>(Graphics::GetSetup()->height); }

void ApplyAlphaTest() {
    const RenderStateRecord& states = Graphics::States();
    // OpenGL takes function and reference in one call, so a change of either sends both from the
    // record. The reference is kept on a 0 to 255 scale and passed as a fraction: 128 becomes
    // about 0.502.
    glAlphaFunc(Graphics::ToNativeCompare(states.alphaFunc), static_cast<float>(states.alphaReference) / 255.0f);
}

}  // namespace

namespace Graphics {

void SetRenderFlag(RenderFlag flag, bool on) {
    const auto index = static_cast<size_t>(flag);
    if (index >= std::size(FlagStates)) return;
    States().flags[index] = on;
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
    // On means wireframe: polygons are drawn as lines, front and back alike.
    case FlagKind::PolygonMode: glPolygonMode(GL_FRONT_AND_BACK, on ? GL_LINE : GL_FILL); break;
    case FlagKind::ColorMask: glColorMask(value, value, value, value); break;
    }
}

// The culled face stays the back face; the winding of the front face carries the mode.
void SetCullMode(CullMode mode) {
    if (!InRange(mode)) return;
    States().cullMode = mode;
    // The record keeps the mode as the caller gave it, and mirroring enters only here. A later
    // change of the mirrored flag can thus be applied by setting the recorded mode again.
    const CulledWinding winding = CulledWindingFor(mode, IsMirrored());
    if (winding == CulledWinding::None) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    // Back faces are culled, so the front is given the opposite winding: to cull counter-clockwise
    // triangles, clockwise ones are made the front.
    glFrontFace(winding == CulledWinding::CounterClockwise ? GL_CW : GL_CCW);
}

void SetDepthFunc(CompareFunc func) {
    if (!InRange(func)) return;
    States().depthFunc = func;
    glDepthFunc(ToNativeCompare(func));
}

void SetAlphaFunc(CompareFunc func) {
    if (!InRange(func)) return;
    States().alphaFunc = func;
    ApplyAlphaTest();
}

void SetAlphaRef(float reference) {
    States().alphaReference = AlphaReferenceByte(reference);
    ApplyAlphaTest();
}

void SetStencilFunc(CompareFunc func, uint32_t reference) {
    if (!InRange(func)) return;
    States().stencilFunc = func;
    States().stencilReference = reference;
    // The mask of all ones lets every stencil bit take part in the comparison.
    glStencilFunc(ToNativeCompare(func), static_cast<GLint>(reference), ~0u);
}

void SetStencilOps(StencilOp fail, StencilOp depthFail, StencilOp pass) {
    // All three are tested before the first is stored, so one bad value leaves both the record and
    // OpenGL unchanged.
    if (!InRange(fail) || !InRange(depthFail) || !InRange(pass)) return;
    RenderStateRecord& states = States();
    states.stencilFail = fail;
    states.stencilDepthFail = depthFail;
    states.stencilPass = pass;
    glStencilOp(ToNativeStencilOp(fail), ToNativeStencilOp(depthFail), ToNativeStencilOp(pass));
}

// Unlike the other setters this one keeps nothing in the record and refuses nothing: ToNativeBlend
// replaces a factor out of range.
void SetBlendFunc(BlendFactor source, BlendFactor destination) {
    glBlendFunc(ToNativeBlend(source), ToNativeBlend(destination));
}

uint32_t ToNativeRenderFlag(RenderFlag flag) { return InRange(flag) ? FlagStates[static_cast<size_t>(flag)].state : 0; }

// The setters here refuse a bad value before they convert it, so the GL_ALWAYS fallback matters to
// direct callers only.
uint32_t ToNativeCompare(CompareFunc func) {
    return InRange(func) ? CompareFuncs[static_cast<size_t>(func)] : GL_ALWAYS;
}

CompareFunc FromNativeCompare(uint32_t native) { return FromNative(CompareFuncs, native, CompareFunc::GreaterEqual); }

uint32_t ToNativeStencilOp(StencilOp op) { return InRange(op) ? StencilOps[static_cast<size_t>(op)] : GL_KEEP; }

StencilOp FromNativeStencilOp(uint32_t native) { return FromNative(StencilOps, native, StencilOp::Invert); }

uint32_t ToNativeBlend(BlendFactor factor) {
    const auto index = static_cast<uint32_t>(factor);
    // An index past the end takes the last entry, GL_SRC_ALPHA_SATURATE.
    return BlendFactors[index < std::size(BlendFactors) ? index : std::size(BlendFactors) - 1];
}

// Makes no OpenGL call; the height counts from the next SetViewport on.
void SetTargetHeight(int32_t height) { targetHeight = height; }

void SetViewport(const Viewport& viewport) {
    States().viewport = viewport;
    // The contract's origin is the target's top-left corner; OpenGL counts from the bottom.
    const int32_t height = targetHeight != 0 ? targetHeight : SetupHeight();
    // With a height of 720, a viewport at y 0 and 100 high starts at 720 - 0 - 100 = 620, the top
    // of the target. The record above keeps the unflipped rectangle.
    glViewport(viewport.x, height - viewport.y - viewport.height, viewport.width, viewport.height);
}

// Identity world and view matrices leave the projection alone to place the vertices. It and the
// viewport get the same rectangle, so they have to change together.
void Begin2D(int32_t x, int32_t y, int32_t width, int32_t height) {
    SetWorldMatrix(Matrix4::Identity());
    SetViewMatrix(Matrix4::Identity());
    float projection[16];
    BuildPixelProjection(x, y, width, height, projection);
    SetProjectionMatrix(projection);
    SetViewport({x, y, width, height});
}

void Begin2DFullScreen() { Begin2D(0, 0, SetupWidth(), SetupHeight()); }

}  // namespace Graphics
