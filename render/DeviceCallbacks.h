#pragma once

#include "render/CallbackList.h"

// The device's three callback lists. Resources hook in to drop and rebuild their device objects
// around a lost device, and device-dependent caches to free themselves before the device goes.
extern CallbackList DeviceLostCallbacks;
extern CallbackList DeviceResetCallbacks;
extern CallbackList ShutdownCallbacks;

namespace Graphics {

void OnDeviceLost(DeviceCallback callback);       // at the front: callbacks run newest first
void OnDeviceReset(DeviceCallback callback);      // at the front
void OnShutdown(DeviceCallback callback);         // at the front
void RemoveDeviceLost(DeviceCallback callback);   // the first entry holding it; nothing when absent
void RemoveDeviceReset(DeviceCallback callback);  // the first entry holding it; nothing when absent
void FireDeviceLost();
void FireDeviceReset();
void FireShutdown();

// Stores the lost flag: the change to lost fires the device-lost callbacks once, the change back
// the device-reset callbacks; setting the same value again fires nothing.
void SetDeviceLost(bool lost);
// True while the device is lost: nothing may be set or drawn.
bool IsDeviceLost();

}  // namespace Graphics
