/*
 * Holds the single render state record and answers the state getters from it, without touching the
 * device. Setters elsewhere write through States(), so a getter returns whatever was stored last.
 */
#include "render/RenderStateRecord.h"

#include <cstring>

namespace Graphics {

RenderStateRecord& States() {
    static RenderStateRecord record;
    return record;
}

int32_t AlphaReferenceByte(float reference) { return static_cast<int32_t>(reference * 255.0f); }

bool GetRenderFlag(RenderFlag flag) {
    const auto index = static_cast<std::size_t>(flag);
    // The range check runs before the array access; a negative flag becomes a huge index and reads
    // as false.
    return index < static_cast<std::size_t>(RenderFlag::Count) && States().flags[index];
}

CullMode GetCullMode() { return States().cullMode; }
CompareFunc GetDepthFunc() { return States().depthFunc; }
CompareFunc GetAlphaFunc() { return States().alphaFunc; }
// Truncation makes the round trip inexact: 0.5 is stored as 127 and reads back as about 0.498.
float GetAlphaRef() { return static_cast<float>(States().alphaReference) / 255.0f; }
CompareFunc GetStencilFunc() { return States().stencilFunc; }
uint32_t GetStencilRef() { return States().stencilReference; }
StencilOp GetStencilFailOp() { return States().stencilFail; }
StencilOp GetStencilDepthFailOp() { return States().stencilDepthFail; }
StencilOp GetStencilPassOp() { return States().stencilPass; }
Matrix4 GetWorldMatrix() { return States().world; }
Matrix4 GetViewMatrix() { return States().view; }
void GetProjectionMatrix(float matrix[16]) { std::memcpy(matrix, States().projection, sizeof(States().projection)); }
Viewport GetViewport() { return States().viewport; }

}  // namespace Graphics
