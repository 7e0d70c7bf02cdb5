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
}

bool Keyboard::IsDown(int key) { return current[Index(key)]; }
bool Keyboard::Pressed(int key) { return current[Index(key)] && !previous[Index(key)]; }
bool Keyboard::Released(int key) { return !current[Index(key)] && previous[Index(key)]; }
