#include "app/Keyboard.h"

#include "app/InputDevices.h"

#include <bitset>

namespace {
std::bitset<KeyboardDevice::KeyCount> current;
std::bitset<KeyboardDevice::KeyCount> previous;

std::size_t Index(int key) { return static_cast<std::size_t>(key & 0xFF); }
}  // namespace

bool Keyboard::Start(void* instance, void* window, bool exclusive) {
    if (!KeyboardDevice::Create(instance, window, exclusive)) return false;
    ClearKeys();
    return true;
}

void Keyboard::Release() { KeyboardDevice::Destroy(); }

void Keyboard::ClearKeys() {
    current.reset();
    previous.reset();
}

void Keyboard::Poll() {
    if (!KeyboardDevice::Poll() && KeyboardDevice::Acquire()) ClearKeys();
    previous = current;
    unsigned char keys[KeyboardDevice::KeyCount];
    if (!KeyboardDevice::ReadState(keys)) {
        current.reset();
        return;
    }
    for (int key = 0; key < KeyboardDevice::KeyCount; ++key) current[key] = keys[key] != 0;
    // A key that went down since the poll before is a press, even when it is up again by now (a tap
    // shorter than a slow frame) or was held then (let go and pressed again in between).
    unsigned char presses[KeyboardDevice::KeyCount] = {};
    if (!KeyboardDevice::ReadPresses(presses)) return;
    for (int key = 0; key < KeyboardDevice::KeyCount; ++key) {
        if (presses[key] == 0) continue;
        current[key] = true;
        previous[key] = false;
    }
}

bool Keyboard::IsDown(int key) { return current[Index(key)]; }
bool Keyboard::Pressed(int key) { return current[Index(key)] && !previous[Index(key)]; }
bool Keyboard::Released(int key) { return !current[Index(key)] && previous[Index(key)]; }
