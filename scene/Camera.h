#pragma once

#include "core/Matrix4.h"
#include "scene/CameraBase.h"

// One moving point of a camera: the value drawn, the value aimed at, and its velocity per second.
struct CameraChannel {
    Vec3 current;
    Vec3 desired;
    Vec3 velocity;
};

// A camera whose three points follow their desired values on a damped spring; the base of the
// game's cameras, which replace the rule.
class Camera : public CameraBase {
public:
    // Position (0, 0, 0), target (0, 0, 10), up (1, 0, 0), at rest.
    Camera();
    // Clears the current camera when it is this one.
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // With immediate the current value jumps there and its velocity stops. Both up vectors are
    // kept normalised.
    void SetUp(Vec3 up, bool immediate) override;
    const Vec3& GetUp() const override { return up.current; }
    void SetPosition(Vec3 point, bool immediate) override;
    const Vec3& GetPosition() const override { return position.current; }
    void SetTarget(Vec3 point, bool immediate) override;
    const Vec3& GetTarget() const override { return target.current; }
    void SetDrift(Vec3 perSecond) override { drift = perSecond; }
    Vec3 GetDrift() const override { return drift; }
    void GlideTo(Vec3 point, float speed) override;
    Vec3 GetGlideTarget() const override { return glidePoint; }
    void Update(float dt, bool driftDesired, bool driftCurrent) override;

    void GetViewMatrix(Matrix4& out) const;
    void GetRight(Vec3& out) const;   // normalised (target - position) x up
    void GetTrueUp(Vec3& out) const;  // normalised right x (target - position)
    // Sets the view matrix (extra x view when extra is given) and becomes the current camera; with
    // allowDebug and the console's debug camera on, the debug camera is applied after it instead.
    void Apply(const Matrix4* extra, bool allowDebug);

    const CameraChannel& PositionChannel() const { return position; }
    const CameraChannel& TargetChannel() const { return target; }
    float GlideSpeed() const { return glideSpeed; }

protected:
    void NormalizeUp();
    // Adds the drift to the position and target channels as the flags ask.
    void ApplyDrift(CameraChannel& channel, float dt, bool driftDesired, bool driftCurrent) const;

    CameraChannel position;
    CameraChannel target;
    CameraChannel up;
    Vec3 drift = {0, 0, 0};
    Vec3 glidePoint = {0, 0, 0};
    float glideSpeed = 0.0f;  // units per second; 0 means no glide
};

// Yaw about z from +x and pitch above the ground plane of the direction, both in [0, 2 pi).
void DirectionToAngles(Vec3 direction, float& yaw, float& pitch);
