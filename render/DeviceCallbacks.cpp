/*
 * Keeps the lost flag of the device and runs the callback lists. Callbacks are added and removed
 * here, and SetDeviceLost fires the lost or reset list when the flag changes.
 */
#include "render/DeviceCallbacks.h"

#include <atomic>

namespace {
std::atomic<bool> deviceLost{false};
}

namespace Graphics {

void OnDeviceLost(DeviceCallback callback) { DeviceLostCallbacks.AddFront(callback); }
void OnDeviceReset(DeviceCallback callback) { DeviceResetCallbacks.AddFront(callback); }
void OnShutdown(DeviceCallback callback) { ShutdownCallbacks.AddFront(callback); }
void RemoveDeviceLost(DeviceCallback callback) { DeviceLostCallbacks.RemoveFirst(callback); }
void RemoveDeviceReset(DeviceCallback callback) { DeviceResetCallbacks.RemoveFirst(callback); }
void FireDeviceLost() { DeviceLostCallbacks.CallAll(); }
void FireDeviceReset() { DeviceResetCallbacks.CallAll(); }
void FireShutdown() { ShutdownCallbacks.CallAll(); }

void SetDeviceLost(bool lost) {
    // The exchange stores and compares in one step, so if two threads report the same change, only
    // one fires the callbacks.
    if (deviceLost.exchange(lost) == lost) return;
    if (lost)
        FireDeviceLost();
    else
        FireDeviceReset();
}

bool IsDeviceLost() { return deviceLost.load(); }

}  // namespace Graphics
