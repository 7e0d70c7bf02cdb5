#pragma once

#include "core/Vec3.h"

// The view directions of the camera the player controller drives: forward along its look, right
// across it (level with the ground), up completing the frame. Without a camera the view looks along
// +x with z up.
struct ViewBasis {
    Vec3 forward;
    Vec3 right;
    Vec3 up;
};

ViewBasis CurrentViewBasis();
