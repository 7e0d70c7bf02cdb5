/*
 * Implements the keyboard, mouse and joystick device calls on three script records that a test
 * fills through the accessors. Create sets a record's exists flag, and polls and reads answer from
 * that flag and the scripted failures. The mouse must also be acquired before it can be polled or
 * read. A successful read of presses uses them up, so a test writes them again for each new event.
 */
#include "app/ScriptedInput.h"

#include <cstring>

namespace {
ScriptedInput::KeyboardScript keyboard;
ScriptedInput::MouseScript mouse;
ScriptedInput::JoystickScript joystick;
}  // namespace

ScriptedInput::KeyboardScript& ScriptedInput::Keyboard() { return keyboard; }
ScriptedInput::MouseScript& ScriptedInput::Mouse() { return mouse; }
ScriptedInput::JoystickScript& ScriptedInput::Joystick() { return joystick; }

void ScriptedInput::Reset() {
    keyboard = KeyboardScript{};
    mouse = MouseScript{};
    // Set by name, so that a poll after Reset succeeds whichever enumerator has the value zero.
    mouse.pollResult = DeviceResult::Ok;
    joystick = JoystickScript{};
    joystick.pollResult = DeviceResult::Ok;
}

bool KeyboardDevice::Create(void*, void*, bool) { return keyboard.exists = !keyboard.createFails; }
void KeyboardDevice::Destroy() { keyboard.exists = false; }
bool KeyboardDevice::Poll() { return keyboard.exists && !keyboard.pollFails; }
bool KeyboardDevice::Acquire() { return keyboard.exists && !keyboard.acquireFails; }

bool KeyboardDevice::ReadState(unsigned char (&keys)[KeyCount]) {
    if (!keyboard.exists || keyboard.readFails) return false;
    std::memcpy(keys, keyboard.keys, KeyCount);
    return true;
}

bool KeyboardDevice::ReadPresses(unsigned char (&pressed)[KeyCount]) {
    if (!keyboard.exists || keyboard.readFails) return false;
    std::memcpy(pressed, keyboard.presses, KeyCount);
    // A second read reports no presses. A failed read has returned before this, so its presses
    // wait for the next one that succeeds.
    std::memset(keyboard.presses, 0, KeyCount);
    return true;
}

bool MouseDevice::Create(void*, void*, bool) {
    // A new device starts unacquired: Poll gives NotAcquired until Acquire succeeds.
    mouse.acquired = false;
    return mouse.exists = !mouse.createFails;
}

void MouseDevice::Destroy() { mouse.exists = mouse.acquired = false; }

bool MouseDevice::Acquire() {
    ++mouse.acquireCalls;
    // A failed attempt also drops an acquisition that held before, and it has already been counted
    // above.
    mouse.acquired = mouse.exists && !mouse.acquireFails;
    return mouse.acquired;
}

void MouseDevice::Unacquire() { mouse.acquired = false; }

DeviceResult MouseDevice::Poll() {
    // Tested first, because a destroyed device is unacquired too and would otherwise report
    // NotAcquired.
    if (!mouse.exists) return DeviceResult::OtherFailure;
    if (!mouse.acquired) return DeviceResult::NotAcquired;
    return mouse.pollResult;
}

bool MouseDevice::ReadState(MouseDeviceState& state) {
    if (!mouse.exists || !mouse.acquired || mouse.readFails) return false;
    state = mouse.state;
    // Only the motion is used up: an x of 5 reads as 5 once, then as 0, while the rest of the
    // state stays until the test changes it.
    mouse.state.x = mouse.state.y = mouse.state.z = 0;
    return true;
}

bool MouseDevice::ReadPresses(unsigned char (&pressed)[3]) {
    if (!mouse.exists || !mouse.acquired || mouse.readFails) return false;
    std::memcpy(pressed, mouse.presses, sizeof pressed);
    std::memset(mouse.presses, 0, sizeof mouse.presses);
    return true;
}

void MouseDevice::MoveSystemCursor(void*, int x, int y) {
    mouse.cursorX = x;
    mouse.cursorY = y;
}

void MouseDevice::ShowSystemCursor(bool shown) {
    mouse.systemCursorShown = shown;
    ++mouse.systemCursorShows;
}

bool JoystickDevice::Create(void*) { return joystick.exists = joystick.attached; }
void JoystickDevice::Destroy() { joystick.exists = false; }
bool JoystickDevice::Exists() { return joystick.exists; }

bool JoystickDevice::Acquire() {
    ++joystick.acquireCalls;
    return joystick.exists;
}

DeviceResult JoystickDevice::Poll() { return joystick.exists ? joystick.pollResult : DeviceResult::OtherFailure; }

bool JoystickDevice::ReadState(JoyState& state) {
    if (!joystick.exists || joystick.readFails) return false;
    state = joystick.state;
    return true;
}

bool JoystickDevice::ReadPresses(unsigned char (&pressed)[ButtonCount]) {
    if (!joystick.exists || joystick.readFails) return false;
    std::memcpy(pressed, joystick.presses, ButtonCount);
    std::memset(joystick.presses, 0, ButtonCount);
    return true;
}
