#pragma once

#include "core/Vec3.h"

// What every camera offers: three moving points (position, target, up), each with a current value
// that is drawn and a desired value it moves towards, a drift added per second, and a glide of the
// position towards a point.
class CameraBase {
public:
    virtual ~CameraBase() = default;
    virtual void SetUp(Vec3 up, bool immediate) = 0;
    virtual const Vec3& GetUp() const = 0;
    virtual void SetPosition(Vec3 position, bool immediate) = 0;
    virtual const Vec3& GetPosition() const = 0;
    virtual void SetTarget(Vec3 target, bool immediate) = 0;
    virtual const Vec3& GetTarget() const = 0;
    virtual void SetDrift(Vec3 drift) = 0;
    virtual Vec3 GetDrift() const = 0;
    virtual void GlideTo(Vec3 point, float speed) = 0;
    virtual Vec3 GetGlideTarget() const = 0;
    // Moves the current values towards the desired ones; the flags add the drift to the desired
    // and to the current position and target.
    virtual void Update(float dt, bool driftDesired, bool driftCurrent) = 0;
};

// The camera applied last, read by everything drawn from its point of view; null before the first
// camera is applied and after it is destroyed.
CameraBase* GetCurrentCamera();
