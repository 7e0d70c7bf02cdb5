#pragma once

#include "render/Graphics.h"

// Releases the device when a test ends, also after a failed assertion: a device left behind would
// make every later creation in the program fail. Declare it after the test's window.
class WGLDeviceRelease {
public:
    WGLDeviceRelease() = default;
    ~WGLDeviceRelease() {
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
    }
    WGLDeviceRelease(const WGLDeviceRelease&) = delete;
    WGLDeviceRelease& operator=(const WGLDeviceRelease&) = delete;
};
