#pragma once

#include "core/Vec3.h"

// The camera-facing basis the particles are built in, refreshed by each particle update from the
// current camera. Before any camera it is up (0,0,1), right (0,1,0), forward (1,0,0).
Vec3 GetViewUp();
Vec3 GetViewRight();
Vec3 GetViewForward();

// Forward from the eye to the target, right = Z x forward, up = forward x right, all unit length.
// A view straight up or down has no right vector: the basis then stays as it was.
void UpdateViewBasis(Vec3 eye, Vec3 target);
