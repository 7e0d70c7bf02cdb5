#include "app/DirectInput_win.h"

namespace {
IDirectInput8A* mouseInput = nullptr;
IDirectInputDevice8A* mouse = nullptr;

// The frame offsets the game has always added when it moves the system cursor.
constexpr int CursorOffsetX = 3;
constexpr int CursorOffsetY = 22;

// Mouse events the device keeps between two reads. Every motion is an event too, so it keeps far
// more than a slow frame's worth of moves; a full buffer drops the newest, a click among them.
constexpr DWORD MouseEventBuffer = 1024;

static_assert(sizeof(DIMOUSESTATE) == sizeof(MouseDeviceState), "the standard mouse state is 16 bytes");
}  // namespace

bool MouseDevice::Create(void* instance, void* window, bool exclusive) {
    mouseInput = CreateDirectInput(instance);
    const DWORD level = exclusive ? DISCL_EXCLUSIVE | DISCL_FOREGROUND : DISCL_NONEXCLUSIVE | DISCL_FOREGROUND;
    if (!mouseInput || FAILED(mouseInput->CreateDevice(GUID_SysMouse, &mouse, nullptr)) ||
        FAILED(mouse->SetDataFormat(&c_dfDIMouse)) || !SetEventBuffer(mouse, MouseEventBuffer) ||
        FAILED(mouse->SetCooperativeLevel(static_cast<HWND>(window), level))) {
        Destroy();
        return false;
    }
    return true;
}

void MouseDevice::Destroy() {
    if (mouse) mouse->Unacquire();
    ReleaseInterface(mouse);
    ReleaseInterface(mouseInput);
}

bool MouseDevice::Acquire() { return mouse && SUCCEEDED(mouse->Acquire()); }

void MouseDevice::Unacquire() {
    if (mouse) mouse->Unacquire();
}

DeviceResult MouseDevice::Poll() { return mouse ? ToDeviceResult(mouse->Poll()) : DeviceResult::OtherFailure; }

bool MouseDevice::ReadState(MouseDeviceState& state) {
    DIMOUSESTATE raw{};
    if (!mouse || FAILED(mouse->GetDeviceState(sizeof raw, &raw))) return false;
    state.x = raw.lX;
    state.y = raw.lY;
    state.z = raw.lZ;
    for (int i = 0; i < 4; ++i) state.buttons[i] = raw.rgbButtons[i];
    return true;
}

bool MouseDevice::ReadPresses(unsigned char (&pressed)[3]) {
    return mouse && TakeBufferedEvents(mouse, [&](const DIDEVICEOBJECTDATA& event) {
               const DWORD button = event.dwOfs - DIMOFS_BUTTON0;
               if (button < 3 && (event.dwData & 0x80)) pressed[button] = 1;
           });
}

void MouseDevice::MoveSystemCursor(void* window, int x, int y) {
    RECT rect{};
    GetWindowRect(static_cast<HWND>(window), &rect);
    SetCursorPos(rect.left + x + CursorOffsetX, rect.top + y + CursorOffsetY);
}

void MouseDevice::ShowSystemCursor(bool shown) { ShowCursor(shown ? TRUE : FALSE); }
