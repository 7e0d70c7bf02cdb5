#pragma once

#include "core/Vec3.h"

// ProjectToScreen and UnprojectFromScreen (core/ScreenProjection.h) with the render device's current
// view, projection and viewport.
bool ProjectToScreen(Vec3& out, Vec3 p);
void UnprojectFromScreen(Vec3& out, float sx, float sy, float depth);
