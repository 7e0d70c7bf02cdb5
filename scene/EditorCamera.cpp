/*
 * Each frame reads the mouse once, chooses a focus point and applies zoom, turn and pan in that
 * order, each writing position and target at once so that the next starts from the moved camera.
 * The base update runs last. Turning and panning share the previous mouse position, and their
 * flags mark a drag in progress.
 */
#include "scene/EditorCamera.h"

#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "core/Matrix3.h"

namespace {

constexpr float kFocusDistance = 100.0f;
constexpr float kWheelScale = 0.00003f;
constexpr float kRadiansPerPixel = 0.0017444445f;
constexpr float kPanPerPixel = 0.03f;
constexpr float kShiftFactor = 10.0f;
constexpr float kDegenerate = 1e-6f;

// v turned about the point by the rotation.
Vec3 TurnAbout(const Matrix3& rotation, Vec3 point, Vec3 v) { return point + Matrix3::Transform(rotation, v - point); }

}  // namespace

EditorCamera::EditorCamera() {
    SetPosition({0, 0, 90}, true);
    SetTarget({0, 0, 0}, true);
    SetUp({0, 0, 1}, true);
}

bool EditorCamera::IsModifierHeld() { return Keyboard::IsDown(LeftControlKey) || Keyboard::IsDown(LeftAltKey); }

void EditorCamera::UpdateFromInput(float dt, const Vec3* pick) {
    int x = 0;
    int y = 0;
    int wheelTotal = 0;
    Mouse::GetPosition(x, y, wheelTotal);
    mouseX = static_cast<float>(x);
    mouseY = static_cast<float>(y);
    const float speed = Keyboard::IsDown(LeftShiftKey) ? kShiftFactor : 1.0f;
    const bool alt = Keyboard::IsDown(LeftAltKey);
    Vec3 focus;
    if (pick && alt) {
        focus = *pick;
        SetTarget(focus, true);
    } else {
        // Without a picked point the focus lies 100 units ahead on the line of sight, however far
        // away the target is.
        focus = position.current + (target.current - position.current).Normalized() * kFocusDistance;
    }
    if (const int wheel = Mouse::WheelDelta(); wheel != 0) {
        Zoom(wheel, speed, focus);
    }
    if (alt) {
        if (Mouse::LeftDown()) {
            OrbitOrLook(pick, focus);
        } else {
            orbiting = 0;
        }
    }
    if (Mouse::LeftDown() && Keyboard::IsDown(LeftControlKey)) {
        Pan(speed, focus);
    } else {
        panning = 0;
    }
    Update(dt, false, true);
}

void EditorCamera::Zoom(int wheel, float speed, Vec3& focus) {
    // Multiplying by the absolute value squares the wheel step but keeps its sign: 120 gives 0.432
    // units and 240 gives 1.728, or ten times that with Shift.
    const float step = static_cast<float>(wheel) * static_cast<float>(wheel < 0 ? -wheel : wheel) * speed * kWheelScale;
    const Vec3 along = (focus - position.current).Normalized() * step;
    // Focus and position move by the same vector, so their distance stays the same. The caller's
    // focus changes too, and a turn in the same frame uses it.
    focus += along;
    SetPosition(position.current + along, true);
    SetTarget(focus, true);
}

void EditorCamera::OrbitOrLook(const Vec3* pick, Vec3 focus) {
    // The first frame of a drag records the mouse, making both differences zero, so the view does
    // not jump.
    if (!orbiting) {
        orbiting = 1;
        previousMouseX = mouseX;
        previousMouseY = mouseY;
    }
    Vec3 eye = position.current;
    if (mouseY != previousMouseY) {
        const Vec3 view = focus - eye;
        const Matrix3 turn =
            Matrix3::FromAxisAngle(Vec3::Cross(up.current, view), (mouseY - previousMouseY) * kRadiansPerPixel);
        const Vec3 trueUp = Vec3::Cross(view, Vec3::Cross(up.current, view));
        // Turning past straight up or down would flip the view: refused.
        if (Matrix3::Transform(turn, trueUp).z > 0.0f) {
            // With a picked point the eye circles it; without one the eye stays and the focus
            // swings round it.
            if (pick) {
                eye = TurnAbout(turn, focus, eye);
            } else {
                focus = TurnAbout(turn, eye, focus);
            }
        }
    }
    if (mouseX != previousMouseX) {
        // Horizontal motion turns about the world's z axis, not the camera's up, so it leaves the
        // height of the view direction unchanged.
        const Matrix3 turn = Matrix3::FromAxisAngle({0, 0, 1}, (mouseX - previousMouseX) * kRadiansPerPixel);
        if (pick) {
            eye = TurnAbout(turn, focus, eye);
        } else {
            focus = TurnAbout(turn, eye, focus);
        }
    }
    SetPosition(eye, true);
    SetTarget(focus, true);
    previousMouseX = mouseX;
    previousMouseY = mouseY;
}

void EditorCamera::Pan(float speed, Vec3 focus) {
    if (!panning) {
        panning = 1;
        previousMouseX = mouseX;
        previousMouseY = mouseY;
        return;
    }
    const Vec3 view = focus - position.current;
    const Vec3 across = Vec3::Cross(up.current, view);
    // Looking along the up vector leaves no side to pan along.
    if (across.Length() < kDegenerate) {
        return;
    }
    const Vec3 side = across.Normalized();
    const Vec3 screenUp = Vec3::Cross(view, side).Normalized();
    // Dragging moves the scene with the mouse: the camera goes the other way.
    const Vec3 shift = screenUp * ((mouseY - previousMouseY) * speed * kPanPerPixel) +
                       side * ((previousMouseX - mouseX) * speed * kPanPerPixel);
    // Shifting both points equally keeps the viewing direction and distance.
    SetTarget(target.current + shift, true);
    SetPosition(position.current + shift, true);
    previousMouseX = mouseX;
    previousMouseY = mouseY;
}
