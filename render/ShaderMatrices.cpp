/*
 * Derives the seven standard matrices from world, view and projection and pairs each with its name
 * and transpose flag purely by index, so the three arrays must keep the same order.
 */
#include "render/ShaderMatrices.h"

#include <cstring>

const char* const StandardMatrixNames[StandardMatrixCount] = {
    "ModelViewProjectionMatrix", "ViewProjectionMatrix", "ModelViewMatrix", "ModelMatrix", "ViewMatrix",
    "ProjectionMatrix",          "WorldRotMatrix[0]"};

void ComputeStandardMatrices(const Matrix4& world, const Matrix4& view, const float projection[16],
                             StandardMatrix out[StandardMatrixCount]) {
    Matrix4 p;
    // Copies as many bytes as p.m holds, so projection must point to sixteen floats.
    std::memcpy(p.m, projection, sizeof(p.m));
    const Matrix4 modelView = Matrix4::Multiply(view, world);
    // The projection is in device layout, so the view and model-view matrices are transposed to
    // that layout before they are multiplied by it.
    const Matrix4 values[StandardMatrixCount] = {Matrix4::Multiply(Matrix4::Transpose(modelView), p),
                                                 Matrix4::Multiply(Matrix4::Transpose(view), p),
                                                 modelView,
                                                 world,
                                                 view,
                                                 p,
                                                 world};
    constexpr bool transposed[StandardMatrixCount] = {true, true, true, false, true, true, false};
    for (int i = 0; i < StandardMatrixCount; ++i) out[i] = {StandardMatrixNames[i], values[i], transposed[i]};
}
