/*
 * Sets the on or off render flags to their defaults: depth, blending, alpha test and colour writes
 * on; stencil, lighting and wireframe off.
 */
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

}  // namespace Graphics
