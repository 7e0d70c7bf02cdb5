#pragma once

#include "app/InputDevices.h"

// The host's stand-in devices: each reports what the test writes here. Reset gives devices that
// can be created and read, with nothing pressed and no game controller attached.
namespace ScriptedInput {

struct KeyboardScript {
    bool createFails;
    bool pollFails;
    bool acquireFails;
    bool readFails;
    unsigned char keys[KeyboardDevice::KeyCount];
    unsigned char presses[KeyboardDevice::KeyCount];  // went down since the last read; each read clears them
    bool exists;                                      // written by the stand-in
};

struct MouseScript {
    bool createFails;
    bool acquireFails;
    DeviceResult pollResult;
    bool readFails;
    MouseDeviceState state;    // motion is consumed by each read, as the device's is
    unsigned char presses[3];  // buttons that went down since the last read; each read clears them
    bool exists;               // written by the stand-in
    bool acquired;             // written by the stand-in
    int acquireCalls;          // written by the stand-in
    int cursorX, cursorY;      // where the system cursor was last moved to
    bool systemCursorShown;    // written by the stand-in
    int systemCursorShows;     // written by the stand-in: calls to show or hide it
};

struct JoystickScript {
    bool attached;
    DeviceResult pollResult;
    bool readFails;
    JoyState state;
    unsigned char presses[JoystickDevice::ButtonCount];  // went down since the last read; each read clears them
    bool exists;                                         // written by the stand-in
    int acquireCalls;                                    // written by the stand-in
};

KeyboardScript& Keyboard();
MouseScript& Mouse();
JoystickScript& Joystick();
void Reset();

}  // namespace ScriptedInput
