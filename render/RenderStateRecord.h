#pragma once

#include <cstddef>
#include <cstdint>

#include "core/Matrix4.h"
#include "render/RenderStates.h"

// The render state that the getters answer, as the back end's setters last wrote it. Kept on the
// CPU side because reading state back from the driver stalls it; both back ends write it, the
// getters (RenderStateRecord.cpp) read only it. Main thread only, like the setters.
struct RenderStateRecord {
    bool flags[static_cast<std::size_t>(RenderFlag::Count)] = {};
    CullMode cullMode = CullMode::None;  // as set, before the winding mirror
    CompareFunc depthFunc = CompareFunc::Less;
    CompareFunc alphaFunc = CompareFunc::Always;
    int32_t alphaReference = 0;  // 0..255
    CompareFunc stencilFunc = CompareFunc::Always;
    uint32_t stencilReference = 0;
    StencilOp stencilFail = StencilOp::Keep;
    StencilOp stencilDepthFail = StencilOp::Keep;
    StencilOp stencilPass = StencilOp::Keep;
    Matrix4 world = Matrix4::Identity();  // world and view in the Matrix4 convention
    Matrix4 view = Matrix4::Identity();
    float projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // the device's layout
    Viewport viewport = {};                                                   // as set, from the top left
};

namespace Graphics {

// The one record, written by the setters of the back end.
RenderStateRecord& States();
// The reference as the record keeps it: the value times 255, truncated toward zero.
int32_t AlphaReferenceByte(float reference);

}  // namespace Graphics
