#pragma once

#include "core/Vec3.h"

// Placeholder of the scene's camera, filled in when the scene rendering is built: what the terrain
// reads of the camera that draws the frame.
class Camera {
public:
    Vec3 position = {0.0f, 0.0f, 0.0f};
};

// The camera drawing the current frame; null when none is set.
Camera* GetCurrentCamera();
void SetCurrentCamera(Camera* camera);
