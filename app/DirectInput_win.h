#pragma once

// The DirectInput 8 headers for the device files of the Windows build.
#define DIRECTINPUT_VERSION 0x0800
#include <windows.h>
#include <dinput.h>

#include "app/InputDevices.h"

// Releases a COM interface and forgets it.
template <class T>
void ReleaseInterface(T*& object) {
    if (object) object->Release();
    object = nullptr;
}

// A poll or read result of DirectInput as the shell's DeviceResult.
inline DeviceResult ToDeviceResult(HRESULT result) {
    if (SUCCEEDED(result)) return DeviceResult::Ok;
    switch (result) {
    case DIERR_INPUTLOST: return DeviceResult::InputLost;
    case DIERR_NOTACQUIRED: return DeviceResult::NotAcquired;
    case E_ACCESSDENIED: return DeviceResult::AccessDenied;
    default: return DeviceResult::OtherFailure;
    }
}

// A DirectInput 8 object for the module instance; null on failure.
inline IDirectInput8A* CreateDirectInput(void* instance) {
    IDirectInput8A* directInput = nullptr;
    if (FAILED(DirectInput8Create(static_cast<HINSTANCE>(instance), DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                  reinterpret_cast<void**>(&directInput), nullptr)))
        return nullptr;
    return directInput;
}
