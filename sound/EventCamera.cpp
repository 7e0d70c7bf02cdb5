/*
 * Holds one replaceable camera source and asks it on each request.
 */
#include "sound/EventCamera.h"

namespace {
CameraPositionSource g_source = nullptr;
}

void SetEventCameraSource(CameraPositionSource source) { g_source = source; }

bool GetEventCameraPosition(Vec3& position) { return g_source && g_source(position); }
