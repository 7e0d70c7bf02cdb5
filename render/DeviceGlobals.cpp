#include <cstdlib>

#include "render/DeviceCallbacks.h"
#include "render/Graphics.h"
#include "render/RenderLock.h"

// The lock and the callback lists are defined together, in this order, so that they exist before
// the program's entry runs and the release at exit (registered after them) runs while they still
// exist; the lists are then destroyed without calling anything, the lock last.
CriticalSection RenderLock;
CallbackList DeviceLostCallbacks;
CallbackList DeviceResetCallbacks;
CallbackList ShutdownCallbacks;

namespace {
const int releaseAtExitRegistered = std::atexit(Graphics::ReleaseAtExit);
}
