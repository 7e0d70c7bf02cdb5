#pragma once

#include "app/JoyState.h"

#include <cstdint>

// The DirectInput 8 devices behind Keyboard, Mouse and the joystick of the InputMap: real devices
// on Windows, a state scripted by the test on the host. Each device keeps its own DirectInput
// object. Every call on a device that does not exist fails (or does nothing).

// How a poll of a device went.
enum class DeviceResult { Ok, InputLost, NotAcquired, AccessDenied, OtherFailure };

// The 16-byte mouse state: motion along x and y, the wheel, four buttons (non-zero = down).
struct MouseDeviceState {
    int32_t x, y, z;
    unsigned char buttons[4];
};

namespace KeyboardDevice {
constexpr int KeyCount = 256;
// Creates the DirectInput object and the system keyboard with the standard keyboard format and
// the cooperative level (exclusive: exclusive, foreground, no Windows key; else non-exclusive,
// foreground), then tries once to acquire it. A failure releases what exists and returns false.
bool Create(void* instance, void* window, bool exclusive);
void Destroy();
bool Poll();
bool Acquire();
// One byte per DirectInput key code, non-zero while the key is down.
bool ReadState(unsigned char (&keys)[KeyCount]);
// One byte per key code, non-zero for a key that went down since the last call (from the device's
// buffer of key events, so a tap that began and ended between two reads is seen); false when the
// buffer cannot be read.
bool ReadPresses(unsigned char (&pressed)[KeyCount]);
}  // namespace KeyboardDevice

namespace MouseDevice {
// The DirectInput object and the system mouse with the standard mouse format and the cooperative
// level (exclusive: exclusive, foreground; else non-exclusive, foreground). Not acquired. A failure
// releases what exists and returns false.
bool Create(void* instance, void* window, bool exclusive);
void Destroy();
bool Acquire();
void Unacquire();
DeviceResult Poll();
bool ReadState(MouseDeviceState& state);
// Non-zero for each of the first three buttons that went down since the last call (from the
// device's buffer of events, so a click that began and ended between two reads is seen); false
// when the buffer cannot be read.
bool ReadPresses(unsigned char (&pressed)[3]);
// Moves the system cursor to the point x, y of the window (its rectangle's top left, plus the
// frame offsets 3 and 22 the game has always added).
void MoveSystemCursor(void* window, int x, int y);
// The system's own cursor, hidden while the game draws its cursor sprite.
void ShowSystemCursor(bool shown);
}  // namespace MouseDevice

namespace JoystickDevice {
constexpr int32_t AxisRange = 1024;
constexpr int ButtonCount = 32;
// The DirectInput object and the first attached game controller that can be created, with the
// standard joystick format, a buffer of its events, non-exclusive foreground access, every axis
// ranging -1024..1024 in absolute mode, then acquired (none of those results examined). False
// without a controller.
bool Create(void* window);
void Destroy();
bool Exists();
bool Acquire();
DeviceResult Poll();
bool ReadState(JoyState& state);
// Non-zero for each button that went down since the last call (from the device's buffer of events,
// so a tap that began and ended between two reads is seen); false when the buffer cannot be read.
bool ReadPresses(unsigned char (&pressed)[ButtonCount]);
}  // namespace JoystickDevice
