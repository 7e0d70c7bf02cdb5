/*
 * Shared maths for drawing into render textures: face numbering, the perspective projection and
 * the view along a cube face. SetTargetProjection picks angle and aspect, builds the matrix and
 * hands it to the render states.
 */
#include "render/RenderTexture.h"

#include <cmath>

namespace {

constexpr float CubeFieldOfView = 1.5707964f;    // 90 degrees
constexpr float TargetFieldOfView = 0.7853982f;  // 45 degrees

}  // namespace

namespace RenderTargets {

int32_t DeviceFace(int32_t face) {
    if (face == 4) return 5;
    if (face == 5) return 4;
    return face;
}

void BuildProjection(float fieldOfView, float aspect, float nearPlane, float farPlane, float out[16]) {
    const float s = 1.0f / std::tan(fieldOfView / 2.0f);
    for (int i = 0; i < 16; ++i) out[i] = 0.0f;
    out[0] = aspect * s;
    out[5] = s;
    // Elements 10 and 14 map depth to 0..1 after the divide by z: with near 1 and far 101 they are
    // 1.01 and -1.01, so z = 1 gives 0 and z = 101 gives 101 / 101 = 1.
    out[10] = farPlane / (farPlane - nearPlane);
    out[11] = 1.0f;
    out[14] = -nearPlane * farPlane / (farPlane - nearPlane);
}

void SetTargetProjection(bool cube, const Viewport& rectangle, float nearPlane, float farPlane) {
    float projection[16];
    // Height over width, because it scales x: 640 by 480 gives 0.75.
    const float aspect = cube ? 1.0f : static_cast<float>(rectangle.height) / static_cast<float>(rectangle.width);
    BuildProjection(cube ? CubeFieldOfView : TargetFieldOfView, aspect, nearPlane, farPlane, projection);
    Graphics::SetProjectionMatrix(projection);
}

Matrix4 FaceView(const CubeFaceAxes (&table)[RenderTexture::FaceCount], int32_t face, Vec3 position) {
    if (face < 0 || face >= RenderTexture::FaceCount) return Matrix4{};
    const CubeFaceAxes& row = table[face];
    return Matrix4::LookAt(position, position + row.axis, row.up, row.flipUp, row.flipSide);
}

}  // namespace RenderTargets
