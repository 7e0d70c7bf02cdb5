#pragma once

#include "scene/Camera.h"

// The game's camera: each point glides towards its desired value at a speed read from a table by
// the remaining distance, and arrives exactly when a step would pass it.
class GameCamera : public Camera {
public:
    void Update(float dt, bool driftDesired, bool driftCurrent) override;

private:
    void Glide(float dt);
};

// Speed in units per second of a position or target still this far from its desired value.
float GameCameraPointSpeed(float distance);
// Speed of the up vector still this far from its desired value.
float GameCameraUpSpeed(float distance);
