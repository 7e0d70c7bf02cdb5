/*
 * Feeds the core projection functions with the view, projection and viewport the device holds at
 * the moment of the call, so results follow whatever was set last.
 */
#include "render/ScreenProjectionDevice.h"

#include "core/ScreenProjection.h"
#include "render/RenderStates.h"

namespace {

Matrix4 CurrentProjection() {
    Matrix4 projection;
    Graphics::GetProjectionMatrix(projection.m);
    return projection;
}

}  // namespace

bool ProjectToScreen(Vec3& out, Vec3 p) {
    return ProjectToScreen(out, Graphics::GetViewMatrix(), CurrentProjection(), Graphics::GetViewport(), p);
}

void UnprojectFromScreen(Vec3& out, float sx, float sy, float depth) {
    UnprojectFromScreen(out, Graphics::GetViewMatrix(), CurrentProjection(), Graphics::GetViewport(), sx, sy, depth);
}
