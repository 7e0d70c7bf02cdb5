#include "units/ViewBasis.h"

#include "units/ControllerCamera.h"
#include "units/PlayerController.h"

ViewBasis CurrentViewBasis() {
    const ControllerCamera* camera = PlayerController::Instance().camera;
    const Vec3 look = camera ? camera->GetTarget() - camera->GetPosition() : Vec3{1.0f, 0.0f, 0.0f};
    const Vec3 forward = look.Length() > 0.0f ? look.Normalized() : Vec3{1.0f, 0.0f, 0.0f};
    Vec3 right = Vec3::Cross(forward, {0.0f, 0.0f, 1.0f});
    // Looking straight up or down leaves the right vector of the level view.
    right = right.Length() > 0.0f ? right.Normalized() : Vec3{0.0f, -1.0f, 0.0f};
    return {forward, right, Vec3::Cross(right, forward).Normalized()};
}
