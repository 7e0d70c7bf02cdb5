#pragma once

#include "core/Vec3.h"

// Where the synthesised event sounds measure their distance from: the position of the camera in
// use. The game installs a source once cameras exist; the source returns false while no camera
// has been applied. Without a source, or while it returns false, the events play nothing.
using CameraPositionSource = bool (*)(Vec3& position);

void SetEventCameraSource(CameraPositionSource source);
bool GetEventCameraPosition(Vec3& position);
