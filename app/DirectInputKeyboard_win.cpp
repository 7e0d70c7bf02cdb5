/*
 * Wraps the system keyboard read through DirectInput. Create must succeed before the reads give
 * anything; until then they return false. ReadState reports the keys held now, ReadPresses those
 * that went down since the last read, even if already released.
 */
#include "app/DirectInputKeys.h"
#include "app/DirectInput_win.h"

namespace {
IDirectInput8A* keyboardInput = nullptr;
IDirectInputDevice8A* keyboard = nullptr;

// Key events the device keeps between two reads: far more than a frame's worth of typing.
constexpr DWORD KeyEventBuffer = 64;
}  // namespace

bool KeyboardDevice::Create(void* instance, void* window, bool exclusive) {
    keyboardInput = CreateDirectInput(instance);
    // The tests run in order and stop at the first failure, so keyboard is used only once it
    // exists. Destroy then frees whatever was made.
    if (!keyboardInput || FAILED(keyboardInput->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr)) ||
        FAILED(keyboard->SetDataFormat(&c_dfDIKeyboard)) || !SetEventBuffer(keyboard, KeyEventBuffer)) {
        Destroy();
        return false;
    }
    const DWORD level =
        exclusive ? DISCL_EXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY : DISCL_NONEXCLUSIVE | DISCL_FOREGROUND;
    if (FAILED(keyboard->SetCooperativeLevel(static_cast<HWND>(window), level))) {
        Destroy();
        return false;
    }
    // May fail while the window is inactive, which is not an error here; Acquire can be retried.
    keyboard->Acquire();
    return true;
}

void KeyboardDevice::Destroy() {
    if (keyboard) keyboard->Unacquire();
    ReleaseInterface(keyboard);
    ReleaseInterface(keyboardInput);
}

bool KeyboardDevice::Poll() { return keyboard && SUCCEEDED(keyboard->Poll()); }

bool KeyboardDevice::Acquire() { return keyboard && SUCCEEDED(keyboard->Acquire()); }

bool KeyboardDevice::ReadState(unsigned char (&keys)[KeyCount]) {
    return keyboard && SUCCEEDED(keyboard->GetDeviceState(KeyCount, keys));
}

bool KeyboardDevice::ReadPresses(unsigned char (&pressed)[KeyCount]) {
    return keyboard && TakeBufferedEvents(keyboard, [&](const DIDEVICEOBJECTDATA& event) {
               // Only presses are marked and nothing is cleared, so the caller supplies a zeroed
               // array.
               if (event.dwData & 0x80) pressed[event.dwOfs & 0xFF] = 1;
           });
}

// Stops the build if one of these key codes differs from DirectInput's own.
static_assert(DikTab == DIK_TAB && DikW == DIK_W && DikR == DIK_R && DikLeftControl == DIK_LCONTROL);
static_assert(DikA == DIK_A && DikS == DIK_S && DikD == DIK_D && DikF == DIK_F && DikZ == DIK_Z);
static_assert(DikLeftShift == DIK_LSHIFT && DikSpace == DIK_SPACE && DikCapsLock == DIK_CAPITAL);
static_assert(DikF8 == DIK_F8);
