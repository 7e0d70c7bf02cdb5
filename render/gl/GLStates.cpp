#include <cstring>
#include <iterator>

#include "render/Graphics.h"
#include "render/Projection2D.h"
#include "render/gl/GLPrivate.h"

namespace {

enum class FlagKind { Capability, DepthMask, PolygonMode, ColorMask };

struct FlagState {
    FlagKind kind;
    GLenum capability;  // for FlagKind::Capability
};

// Indexed by RenderFlag.
constexpr FlagState FlagStates[] = {
    {FlagKind::Capability, GL_DEPTH_TEST}, {FlagKind::DepthMask, 0},          {FlagKind::Capability, GL_BLEND},
    {FlagKind::Capability, GL_ALPHA_TEST}, {FlagKind::Capability, GL_STENCIL_TEST}, {FlagKind::Capability, GL_LIGHTING},
    {FlagKind::PolygonMode, 0},            {FlagKind::ColorMask, 0},
};
static_assert(std::size(FlagStates) == static_cast<size_t>(RenderFlag::Count));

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
                glEnable(entry.capability);
            else
                glDisable(entry.capability);
            break;
        case FlagKind::DepthMask: glDepthMask(value); break;
        case FlagKind::PolygonMode: glPolygonMode(GL_FRONT_AND_BACK, on ? GL_LINE : GL_FILL); break;
        case FlagKind::ColorMask: glColorMask(value, value, value, value); break;
    }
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
    // Cull mode 0: clockwise triangles face the viewer, counter-clockwise ones are culled.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glAlphaFunc(GL_NOTEQUAL, 0.0f);
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SetMatrix(GLMatrices::projection, IdentityMatrix);
    GLMatrices::LoadProjection();
    SetMatrix(GLMatrices::view, IdentityMatrix);
    SetMatrix(GLMatrices::world, IdentityMatrix);
    GLMatrices::LoadModelView();
    SetViewport({0, 0, SetupWidth(), SetupHeight()});
}

}  // namespace Graphics
