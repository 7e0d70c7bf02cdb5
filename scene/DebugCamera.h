#pragma once

#include "scene/GameCamera.h"

// The developers' camera flown with the arrow keys, Home and End while the console's "debugcam" is
// on: the arrows turn it, with Ctrl they move it sideways or up and down.
class DebugCamera : public GameCamera {
public:
    static constexpr float PitchLimit = 1.2566371f;  // 0.4 pi either way

    DebugCamera();

    // The unit view direction of the yaw and pitch.
    void GetDirection(Vec3& out) const;
    void Apply();
    // Flies by the keys held, over the frame time the screens were last given.
    void Update();
    using GameCamera::Update;
    // The same over a given frame time.
    void Fly(float frameTime);

    float yaw = 0.0f;
    float pitch = 0.0f;
    Vec3 eye = {0.0f, 0.0f, 60.0f};
};

// The one debug camera of the process.
DebugCamera& GetDebugCamera();
