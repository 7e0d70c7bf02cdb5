/*
 * Wraps one game controller read through DirectInput. Create opens the first attached controller
 * that works, sets its data format, event buffer and axis range, and acquires it. After that
 * ReadState gives the current position of sticks and buttons, while ReadPresses drains the
 * buffered events and so also catches a button pressed and released between two reads. Both
 * interfaces are held in file-level pointers until Destroy.
 */
#include "app/DirectInput_win.h"

namespace {
IDirectInput8A* joystickInput = nullptr;
IDirectInputDevice8A* joystick = nullptr;

// Controller events the device keeps between two reads. Every stick movement is an event too, so it
// keeps far more than a slow frame's worth; a full buffer drops the newest, a button among them.
constexpr DWORD JoystickEventBuffer = 1024;

static_assert(sizeof(DIJOYSTATE) == sizeof(JoyState), "the standard joystick state is 80 bytes");

// Creates the device for each enumerated controller until one succeeds.
BOOL CALLBACK EnumCallback(const DIDEVICEINSTANCEA* instance, void*) {
    return SUCCEEDED(joystickInput->CreateDevice(instance->guidInstance, &joystick, nullptr)) ? DIENUM_STOP
                                                                                              : DIENUM_CONTINUE;
}

void SetRange() {
    DIPROPRANGE range{};
    // DirectInput checks both sizes and rejects the call if they are wrong.
    range.diph.dwSize = sizeof range;
    range.diph.dwHeaderSize = sizeof range.diph;
    range.diph.dwHow = DIPH_DEVICE;
    range.lMin = -JoystickDevice::AxisRange;
    range.lMax = JoystickDevice::AxisRange;
    joystick->SetProperty(DIPROP_RANGE, &range.diph);

    DIPROPDWORD mode{};
    mode.diph.dwSize = sizeof mode;
    mode.diph.dwHeaderSize = sizeof mode.diph;
    mode.diph.dwHow = DIPH_DEVICE;
    // Axes report their position, not the movement since the last read.
    mode.dwData = DIPROPAXISMODE_ABS;
    joystick->SetProperty(DIPROP_AXISMODE, &mode.diph);
}
}  // namespace

bool JoystickDevice::Create(void* window) {
    joystickInput = CreateDirectInput(GetModuleHandleA(nullptr));
    if (!joystickInput) return false;
    joystickInput->EnumDevices(DI8DEVCLASS_GAMECTRL, EnumCallback, nullptr, DIEDFL_ATTACHEDONLY);
    // EnumDevices can succeed without finding anything, so the pointer is what tells whether a
    // controller was opened.
    if (!joystick) return false;
    // Format, buffer size and axis mode cannot be changed on an acquired device, so all of this
    // comes before Acquire.
    joystick->SetDataFormat(&c_dfDIJoystick);
    SetEventBuffer(joystick, JoystickEventBuffer);
    joystick->SetCooperativeLevel(static_cast<HWND>(window), DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
    SetRange();
    // The result is not checked: in foreground mode this fails while the window is inactive, and
    // Acquire can be called again later.
    joystick->Acquire();
    return true;
}

void JoystickDevice::Destroy() {
    if (joystick) joystick->Unacquire();
    ReleaseInterface(joystick);
    ReleaseInterface(joystickInput);
}

bool JoystickDevice::Exists() { return joystick != nullptr; }

bool JoystickDevice::Acquire() { return joystick && SUCCEEDED(joystick->Acquire()); }

DeviceResult JoystickDevice::Poll() { return joystick ? ToDeviceResult(joystick->Poll()) : DeviceResult::OtherFailure; }

bool JoystickDevice::ReadState(JoyState& state) {
    DIJOYSTATE raw{};
    // On failure the caller's state is left untouched.
    if (!joystick || FAILED(joystick->GetDeviceState(sizeof raw, &raw))) return false;
    state.lX = raw.lX;
    state.lY = raw.lY;
    state.lZ = raw.lZ;
    state.lRx = raw.lRx;
    state.lRy = raw.lRy;
    state.lRz = raw.lRz;
    for (int i = 0; i < 2; ++i) state.sliders[i] = raw.rglSlider[i];
    for (int i = 0; i < 4; ++i) state.pov[i] = raw.rgdwPOV[i];
    for (int i = 0; i < 32; ++i) state.buttons[i] = raw.rgbButtons[i];
    return true;
}

bool JoystickDevice::ReadPresses(unsigned char (&pressed)[ButtonCount]) {
    return joystick && TakeBufferedEvents(joystick, [&](const DIDEVICEOBJECTDATA& event) {
               // Unsigned on purpose: an axis event at offset 0 wraps to a huge number and fails
               // the range test below, so only buttons pass. Bit 0x80 is set for a press and clear
               // for a release.
               const DWORD button = event.dwOfs - DIJOFS_BUTTON0;
               if (button < static_cast<DWORD>(ButtonCount) && (event.dwData & 0x80)) pressed[button] = 1;
           });
}
