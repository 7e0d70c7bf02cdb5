/*
 * Sets the device's viewport and a perspective projection shaped to the same rectangle.
 */
#include "scene/ViewProjection.h"

#include "core/Matrix4.h"
#include "render/DeviceCallbacks.h"
#include "render/RenderStates.h"

namespace {

constexpr float kFieldOfView = 0.78539816f;  // 45 degrees

}  // namespace

void SetViewportAndProjection(int x, int y, int width, int height, float nearPlane, float farPlane) {
    if (Graphics::IsDeviceLost()) {
        return;
    }
    Graphics::SetViewportRect(x, y, width, height);
    // The aspect passed is height over width, 0.75 for 800 by 600, so width must not be zero.
    const Matrix4 projection =
        Matrix4::Perspective(kFieldOfView, static_cast<float>(height) / static_cast<float>(width), nearPlane, farPlane);
    Graphics::SetProjectionMatrix(projection.m);
}
