/*
 * Puts the device into its default drawing state: flags first, then culling, compare and blend
 * functions, matrices and viewport. SetDefaultRenderStates does nothing until the device is ready.
 */
#include "render/Graphics.h"
#include "render/Projection2D.h"
#include "render/RenderStates.h"

namespace Graphics {

void SetDefaultRenderFlags() {
    SetRenderFlag(RenderFlag::DepthTest, true);
    SetRenderFlag(RenderFlag::DepthWrite, true);
    SetRenderFlag(RenderFlag::Blend, true);
    SetRenderFlag(RenderFlag::AlphaTest, true);
    SetRenderFlag(RenderFlag::Stencil, false);
    SetRenderFlag(RenderFlag::Lighting, false);
    SetRenderFlag(RenderFlag::Wireframe, false);
    SetRenderFlag(RenderFlag::ColorWrite, true);
}

void SetDefaultRenderStates() {
    if (!IsReady()) return;
    SetDefaultRenderFlags();
    SetCullMode(CullMode::CullCounterClockwise);
    SetAlphaRef(0.0f);
    // With a reference of 0, NotEqual drops only pixels whose alpha is exactly zero, so they write
    // no depth either.
    SetAlphaFunc(CompareFunc::NotEqual);
    SetDepthFunc(CompareFunc::LessEqual);
    SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
    SetProjectionMatrix(IdentityMatrix);
    SetViewMatrix(Matrix4::Identity());
    SetWorldMatrix(Matrix4::Identity());
    ResetViewport();
}

}  // namespace Graphics
