/*
 * Turns the held keys into a yaw, a pitch and an eye point, which are the state kept between
 * frames. Each step then overwrites the base camera's position, target and up from them with the
 * immediate flag set, so the view follows the keys without a glide.
 */
#include "scene/DebugCamera.h"

#include "app/DebugPane.h"
#include "app/Keyboard.h"
#include "app/StateStack.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLeftControl = 29;
constexpr int kRightControl = 157;
constexpr int kUp = 200;
constexpr int kDown = 208;
constexpr int kLeft = 203;
constexpr int kRight = 205;
constexpr int kHome = 199;
constexpr int kEnd = 207;

constexpr float kSlideSpeed = 13.0f;
constexpr float kForwardSpeed = 20.0f;
constexpr float kPitchRate = 2.0f;
constexpr float kYawRate = 2.5f;
constexpr float kFastFactor = 4.0f;

// +1 while the first key is held, -1 while the second, 0 for both or neither.
float KeyAxis(int plus, int minus) {
    return (Keyboard::IsDown(plus) ? 1.0f : 0.0f) - (Keyboard::IsDown(minus) ? 1.0f : 0.0f);
}

}  // namespace

DebugCamera& GetDebugCamera() {
    static DebugCamera camera;
    return camera;
}

DebugCamera::DebugCamera() = default;

void DebugCamera::GetDirection(Vec3& out) const {
    // Yaw and pitch of zero give (0, 1, 0), level along +y. A positive yaw turns towards -x and a
    // positive pitch looks down.
    out = {std::sin(-yaw) * std::cos(pitch), std::cos(-yaw) * std::cos(-pitch), std::sin(-pitch)};
}

void DebugCamera::Apply() { Camera::Apply(nullptr, false); }

void DebugCamera::Update() { Fly(StateStack::Get().LastFrameTime()); }

void DebugCamera::Fly(float frameTime) {
    // The fast setting multiplies the distance moved by 4; the turning below uses the plain frame
    // time.
    const float move = DebugPane::IsOn(DebugPaneState::Fast) ? frameTime * kFastFactor : frameTime;
    const bool control = Keyboard::IsDown(kLeftControl) || Keyboard::IsDown(kRightControl);
    if (control) {
        Vec3 trueUp;
        GetTrueUp(trueUp);
        eye += trueUp * (KeyAxis(kUp, kDown) * kSlideSpeed * move);
    } else {
        pitch += KeyAxis(kDown, kUp) * kPitchRate * frameTime;
    }
    // Stopping short of a quarter turn keeps the direction from becoming parallel to the fixed up
    // vector set below.
    pitch = std::clamp(pitch, -PitchLimit, PitchLimit);
    if (control) {
        Vec3 right;
        GetRight(right);
        eye += right * (KeyAxis(kLeft, kRight) * kSlideSpeed * move);
    } else {
        yaw += KeyAxis(kRight, kLeft) * kYawRate * frameTime;
    }
    Vec3 direction;
    GetDirection(direction);
    eye += direction * (KeyAxis(kHome, kEnd) * kForwardSpeed * move);
    GetDirection(direction);
    SetPosition(eye, true);
    SetTarget(eye + direction, true);
    SetUp({0, 0, 1}, true);
}
