#include "app/DirectInputKeys.h"
#include "app/DirectInput_win.h"

namespace {
IDirectInput8A* directInput = nullptr;
IDirectInputDevice8A* device = nullptr;
}  // namespace

bool KeyboardDevice::Create(void* instance, void* window, bool exclusive) {
    directInput = CreateDirectInput(instance);
    if (!directInput || FAILED(directInput->CreateDevice(GUID_SysKeyboard, &device, nullptr)) ||
        FAILED(device->SetDataFormat(&c_dfDIKeyboard))) {
        Destroy();
        return false;
    }
    const DWORD level =
        exclusive ? DISCL_EXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY : DISCL_NONEXCLUSIVE | DISCL_FOREGROUND;
    if (FAILED(device->SetCooperativeLevel(static_cast<HWND>(window), level))) {
        Destroy();
        return false;
    }
    device->Acquire();
    return true;
}

void KeyboardDevice::Destroy() {
    if (device) device->Unacquire();
    ReleaseInterface(device);
    ReleaseInterface(directInput);
}

bool KeyboardDevice::Poll() { return device && SUCCEEDED(device->Poll()); }

bool KeyboardDevice::Acquire() { return device && SUCCEEDED(device->Acquire()); }

bool KeyboardDevice::ReadState(unsigned char (&keys)[KeyCount]) {
    return device && SUCCEEDED(device->GetDeviceState(KeyCount, keys));
}

static_assert(DikTab == DIK_TAB && DikW == DIK_W && DikR == DIK_R && DikLeftControl == DIK_LCONTROL);
static_assert(DikA == DIK_A && DikS == DIK_S && DikD == DIK_D && DikF == DIK_F && DikZ == DIK_Z);
static_assert(DikLeftShift == DIK_LSHIFT && DikSpace == DIK_SPACE && DikCapsLock == DIK_CAPITAL);
static_assert(DikF8 == DIK_F8);
