#pragma once

#include "scene/GameCamera.h"

// The mouse-driven camera of the editing screens: the wheel zooms, Ctrl with a left drag pans, Alt
// with a left drag turns the view or orbits the picked point.
class EditorCamera : public GameCamera {
public:
    static constexpr int LeftControlKey = 29;
    static constexpr int LeftAltKey = 56;
    static constexpr int LeftShiftKey = 42;

    // Position (0, 0, 90) looking at the origin with z up.
    EditorCamera();

    // Reads mouse and keyboard, moves the camera, then lets the drift act. pick is the point to
    // orbit, or null.
    void UpdateFromInput(float dt, const Vec3* pick);
    void SetPositionNow(Vec3 point) { SetPosition(point, true); }
    void SetTargetNow(Vec3 point) { SetTarget(point, true); }
    // Left Ctrl or left Alt held: mouse clicks belong to the camera.
    static bool IsModifierHeld();

private:
    void Zoom(int wheel, float speed, Vec3& focus);
    void OrbitOrLook(const Vec3* pick, Vec3 focus);
    void Pan(float speed, Vec3 focus);

    float mouseX = 0.0f;
    float mouseY = 0.0f;
    float previousMouseX = 0.0f;
    float previousMouseY = 0.0f;
    unsigned char panning = 0;
    unsigned char orbiting = 0;
};
