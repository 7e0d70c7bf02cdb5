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

// Sets the size of a device's buffer of events, which must be done before it is acquired.
inline bool SetEventBuffer(IDirectInputDevice8A* device, DWORD events) {
    DIPROPDWORD size{};
    size.diph.dwSize = sizeof size;
    size.diph.dwHeaderSize = sizeof size.diph;
    size.diph.dwHow = DIPH_DEVICE;
    size.dwData = events;
    return SUCCEEDED(device->SetProperty(DIPROP_BUFFERSIZE, &size.diph));
}

// Hands every event in a device's buffer to take, oldest first, and empties it; false when the
// buffer cannot be read. An overflowing buffer still hands over what it kept.
template <class Take>
bool TakeBufferedEvents(IDirectInputDevice8A* device, Take take) {
    constexpr DWORD EventsPerRead = 64;
    DIDEVICEOBJECTDATA events[EventsPerRead];
    DWORD count = EventsPerRead;
    // A full read may leave more behind.
    do {
        count = EventsPerRead;
        if (FAILED(device->GetDeviceData(sizeof events[0], events, &count, 0))) return false;
        for (DWORD i = 0; i < count; ++i) take(events[i]);
    } while (count == EventsPerRead);
    return true;
}
