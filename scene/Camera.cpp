/*
 * Moves a camera's position, target and up vector towards their desired values on damped springs
 * and turns the result into a view matrix. Setters change the desired values, and the current ones
 * too when immediate; Update steps the channels, and Apply sends the view to Graphics and makes
 * the camera current. The current camera is a single shared pointer, also read by the event sound
 * callback.
 */
#include "scene/Camera.h"

#include "app/DebugPane.h"
#include "core/MathConstants.h"
#include "render/RenderStates.h"
#include "scene/DebugCamera.h"
#include "scene/PiecewiseLinear.h"
#include "sound/EventCamera.h"

#include <cmath>

namespace {

CameraBase* currentCamera = nullptr;

// The synthesised event sounds measure their range from the camera that draws the frame.
bool CurrentCameraPosition(Vec3& out) {
    if (!currentCamera) {
        return false;
    }
    out = currentCamera->GetPosition();
    return true;
}

// Runs during static initialisation, so the callback is registered without an explicit call; until
// a camera is applied it returns false.
const bool soundCameraConnected = (SetEventCameraSource(&CurrentCameraPosition), true);

constexpr float kMoving = 0.001f;

// Friction and aimed-at speed of the spring by the distance still to go.
constexpr CurvePoint kFriction[] = {{0.02f, 0.0f}, {1.0f, 1.0f}, {4.0f, 0.75f}, {16.0f, 0.5f}, {64.0f, 0.3f}};
constexpr CurvePoint kAimedSpeed[] = {{0.02f, 0.0f}, {1.0f, 0.5f}, {4.0f, 4.0f}, {16.0f, 8.0f}, {64.0f, 40.0f}};

// The spring's constants of one channel: drag, friction scale and pull.
struct SpringConstants {
    float drag;
    float friction;
    float pull;
};
constexpr SpringConstants kPointSpring = {0.05f, 1.0f, 1.0f};
constexpr SpringConstants kUpSpring = {0.1f, 0.25f, 2.0f};

// Slows the velocity by drag and friction, then steers it towards the aimed speed for the
// remaining distance. For a point channel at rest 4 units away with dt 0.1, the aimed speed is 4,
// so velocity becomes 0.4 and the channel moves 0.04.
void StepSpring(CameraChannel& channel, const SpringConstants& constants, float dt) {
    const float distance = Vec3::Distance(channel.current, channel.desired);
    const float speed = channel.velocity.Length();
    const Vec3 along = speed > kMoving ? channel.velocity * (1.0f / speed) : Vec3{0, 0, 0};
    channel.velocity -= along * (constants.drag * speed * dt);
    channel.velocity -= along * (PiecewiseLinear(kFriction, distance) * constants.friction * dt);
    Vec3 pull = channel.desired - channel.current;
    if (pull.Length() > kMoving) {
        pull = pull.Normalized();
    }
    const float slowed = channel.velocity.Length();
    // Above the aimed speed the bracket turns negative and brakes instead of pulling.
    channel.velocity += pull * ((PiecewiseLinear(kAimedSpeed, distance) - slowed) * constants.pull * dt);
    // A channel that would overshoot this frame arrives.
    if (distance < dt * channel.velocity.Length() && Vec3::Dot(channel.velocity, pull) > 0.0f) {
        channel.current = channel.desired;
        // With the velocity zeroed, the step below adds nothing and the channel rests exactly on
        // the desired value.
        channel.velocity = {0, 0, 0};
    }
    channel.current += channel.velocity * dt;
}

// Pushes position and target apart when they come closer than one unit, so the view direction
// never collapses.
float SeparationStrength(float distance) {
    if (distance > 1.0f) {
        return 0.0f;
    }
    if (distance > 0.25f) {
        // Fades linearly to 0 at distance 1; at 0.625 it gives 0.25.
        return 0.5f * (1.0f - (distance - 0.25f) * (4.0f / 3.0f));
    }
    // Grows without bound as the points meet, so the caller must rule out a distance of zero.
    return 0.5f / distance;
}

}  // namespace

CameraBase* GetCurrentCamera() { return currentCamera; }

Camera::Camera() {
    position = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    target = {{0, 0, 10}, {0, 0, 10}, {0, 0, 0}};
    up = {{1, 0, 0}, {1, 0, 0}, {0, 0, 0}};
}

Camera::~Camera() {
    if (currentCamera == this) {
        currentCamera = nullptr;
    }
}

void Camera::SetUp(Vec3 value, bool immediate) {
    up.desired = value;
    if (immediate) {
        up.current = value;
        up.velocity = {0, 0, 0};
    }
    NormalizeUp();
}

void Camera::SetPosition(Vec3 point, bool immediate) {
    position.desired = point;
    if (immediate) {
        position.current = point;
        position.velocity = {0, 0, 0};
    }
}

void Camera::SetTarget(Vec3 point, bool immediate) {
    target.desired = point;
    if (immediate) {
        target.current = point;
        target.velocity = {0, 0, 0};
    }
}

// Only records the point and speed; Camera::Update does not read them.
void Camera::GlideTo(Vec3 point, float speed) {
    glidePoint = point;
    glideSpeed = speed;
}

void Camera::NormalizeUp() {
    up.current = up.current.Normalized();
    up.desired = up.desired.Normalized();
}

// Drifting both values keeps the gap between them, so the spring does not work against the drift;
// drifting only the desired value makes the current one trail behind.
void Camera::ApplyDrift(CameraChannel& channel, float dt, bool driftDesired, bool driftCurrent) const {
    if (driftCurrent) {
        channel.current += drift * dt;
    }
    if (driftDesired) {
        channel.desired += drift * dt;
    }
}

void Camera::Update(float dt, bool driftDesired, bool driftCurrent) {
    const Vec3 apart = target.current - position.current;
    const float distance = apart.Length();
    // Position and target on one point have no direction to be pushed along.
    if (distance > 0.0f) {
        // Dividing by the distance makes apart a unit vector, so the push is as long as the
        // strength. It goes into the velocities before the springs step, and so takes effect in
        // this update.
        const Vec3 push = apart * (SeparationStrength(distance) / distance);
        position.velocity -= push;
        target.velocity += push;
    }
    StepSpring(position, kPointSpring, dt);
    ApplyDrift(position, dt, driftDesired, driftCurrent);
    StepSpring(target, kPointSpring, dt);
    ApplyDrift(target, dt, driftDesired, driftCurrent);
    StepSpring(up, kUpSpring, dt);
    // The spring moves up in a straight line between directions, which changes its length, so it
    // is normalised again.
    NormalizeUp();
}

void Camera::GetViewMatrix(Matrix4& out) const {
    out = Matrix4::LookAt(position.current, target.current, up.current, false, false);
}

void Camera::GetRight(Vec3& out) const {
    out = Vec3::Cross(target.current - position.current, up.current).Normalized();
}

void Camera::GetTrueUp(Vec3& out) const {
    Vec3 right;
    GetRight(right);
    // The up channel need not be perpendicular to the view; this cross product is. With the
    // constructor's values right is (0, 1, 0) and the result (1, 0, 0).
    out = Vec3::Cross(right, target.current - position.current).Normalized();
}

void Camera::Apply(const Matrix4* extra, bool allowDebug) {
    Matrix4 view;
    GetViewMatrix(view);
    if (extra) {
        // Extra changes only the matrix sent to Graphics; GetPosition and GetTarget still report
        // the channels without it.
        view = Matrix4::Multiply(*extra, view);
    }
    Graphics::SetViewMatrix(view);
    currentCamera = this;
    if (allowDebug && DebugPane::IsOn(DebugPaneState::DebugCam)) {
        GetDebugCamera().Apply();
    }
}

// The direction must not be zero, since it is divided by its length. For (0, -1, 0) the yaw of
// -pi/2 wraps to 3 pi/2; for (1, 0, -1) the pitch of -pi/4 wraps to 7 pi/4, so downward pitches
// lie in the last quarter turn.
void DirectionToAngles(Vec3 direction, float& yaw, float& pitch) {
    const Vec3 unit = direction * (1.0f / direction.Length());
    yaw = std::atan2(unit.y, unit.x);
    if (yaw < 0.0f) {
        yaw += TwoPi;
    }
    pitch = std::asin(unit.z);
    if (pitch < 0.0f) {
        pitch += TwoPi;
    }
}
