#include "app/DirectInput_win.h"

namespace {
IDirectInput8A* directInput = nullptr;
IDirectInputDevice8A* device = nullptr;

// The frame offsets the game has always added when it moves the system cursor.
constexpr int CursorOffsetX = 3;
constexpr int CursorOffsetY = 22;

static_assert(sizeof(DIMOUSESTATE) == sizeof(MouseDeviceState), "the standard mouse state is 16 bytes");
}  // namespace

bool MouseDevice::Create(void* instance, void* window, bool exclusive) {
    directInput = CreateDirectInput(instance);
    const DWORD level = exclusive ? DISCL_EXCLUSIVE | DISCL_FOREGROUND : DISCL_NONEXCLUSIVE | DISCL_FOREGROUND;
    if (!directInput || FAILED(directInput->CreateDevice(GUID_SysMouse, &device, nullptr)) ||
        FAILED(device->SetDataFormat(&c_dfDIMouse)) ||
        FAILED(device->SetCooperativeLevel(static_cast<HWND>(window), level))) {
        Destroy();
        return false;
    }
    return true;
}

void MouseDevice::Destroy() {
    if (device) device->Unacquire();
    ReleaseInterface(device);
    ReleaseInterface(directInput);
}

bool MouseDevice::Acquire() { return device && SUCCEEDED(device->Acquire()); }

void MouseDevice::Unacquire() {
    if (device) device->Unacquire();
}

DeviceResult MouseDevice::Poll() { return device ? ToDeviceResult(device->Poll()) : DeviceResult::OtherFailure; }

bool MouseDevice::ReadState(MouseDeviceState& state) {
    DIMOUSESTATE raw{};
    if (!device || FAILED(device->GetDeviceState(sizeof raw, &raw))) return false;
    state.x = raw.lX;
    state.y = raw.lY;
    state.z = raw.lZ;
    for (int i = 0; i < 4; ++i) state.buttons[i] = raw.rgbButtons[i];
    return true;
}

void MouseDevice::MoveSystemCursor(void* window, int x, int y) {
    RECT rect{};
    GetWindowRect(static_cast<HWND>(window), &rect);
    SetCursorPos(rect.left + x + CursorOffsetX, rect.top + y + CursorOffsetY);
}

void MouseDevice::ShowSystemCursor(bool shown) { ShowCursor(shown ? TRUE : FALSE); }
