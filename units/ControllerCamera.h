#pragma once

#include "core/Vec3.h"

// The camera the player controller drives (camera 0 of the game's camera pair), seen through the
// operations the controller uses. Desired values move the camera on its next update; immediate
// ones also set the drawn values at once.
class ControllerCamera {
public:
    virtual ~ControllerCamera() = default;
    virtual Vec3 GetPosition() const = 0;
    virtual Vec3 GetTarget() const = 0;
    virtual void SetPosition(Vec3 position, bool immediate) = 0;
    virtual void SetTarget(Vec3 target, bool immediate) = 0;
    virtual void SetUp(Vec3 up, bool immediate) = 0;
    virtual Vec3 GetGlideTarget() const = 0;
    virtual void GlideTo(Vec3 point, float speed) = 0;
    virtual void SetDrift(Vec3 drift) = 0;
};
