/*
 * Keeps one MouseState that Poll refreshes from the device and the queries read, telling presses,
 * releases and wheel steps by comparing current with previous values. Each Poll first moves
 * current to previous, so a second call in the same frame would turn a press into a plain hold.
 * The position is the summed device motion in exclusive mode and otherwise the point given to
 * SetWindowPosition, except that an inactive non-exclusive program reports the last SetPosition
 * point.
 */
#include "app/Mouse.h"

#include "app/AppGlobals.h"
#include "app/InputDevices.h"
#include "app/MouseState.h"
#include "app/ScreenSize.h"

#include <algorithm>

namespace {

MouseState state;

bool UsesProgramPosition() { return !AppActive && !state.exclusive; }

// A button that went down since the poll before is a press, even when it is up again by now (a
// click shorter than a slow frame) or was held then (let go and pressed again in between). The
// press of a swallowed click was read by an earlier poll, so a left press seen here is a new one.
void ReadPresses() {
    unsigned char presses[3] = {};
    if (!MouseDevice::ReadPresses(presses)) return;
    // The device counts left, right, middle, while InputMap's binding codes take 1 as middle and 2
    // as right.
    bool* const buttons[3] = {&state.left, &state.right, &state.middle};
    bool* const previous[3] = {&state.prevLeft, &state.prevRight, &state.prevMiddle};
    for (int button = 0; button < 3; ++button) {
        if (presses[button] == 0) continue;
        *buttons[button] = true;
        *previous[button] = false;
    }
    // Without this the next poll would still be swallowing and would force the newly held button
    // up.
    if (presses[0] != 0) state.swallowLeft = false;
}

void ReadDevice() {
    const DeviceResult polled = MouseDevice::Poll();
    if (polled == DeviceResult::InputLost || polled == DeviceResult::NotAcquired) MouseDevice::Acquire();
    MouseDeviceState device{};
    if (!MouseDevice::ReadState(device)) return;
    state.dx = device.x;
    state.dy = device.y;
    if (state.exclusive) {
        // Both bounds are inclusive: at width 800, x 790 moved by 20 stops at 800.
        state.x = std::clamp(state.x + device.x, 0, ScreenWidth());
        state.y = std::clamp(state.y + device.y, 0, ScreenHeight());
    }
    // The wheel is a running total, so WheelDelta gives one poll's turn: 120 before and 240 now is
    // 120.
    state.wheel += device.z;
    const bool leftButton = device.buttons[0] != 0;
    // The button reads up for as long as the swallowed click is held. The poll that sees it up
    // ends the swallowing, and the next press counts.
    if (state.swallowLeft) {
        state.left = false;
        if (!leftButton) state.swallowLeft = false;
    } else {
        state.left = leftButton;
    }
    state.right = device.buttons[1] != 0;
    state.middle = device.buttons[2] != 0;
    ReadPresses();
}

}  // namespace

const MouseState& Mouse::State() { return state; }

bool Mouse::Start(void* window, bool exclusive) {
    // Everything returns to its default, cursor colour and scale included, so the exclusive flag
    // has to be stored after this.
    state = MouseState{};
    state.exclusive = exclusive;
    if (!MouseDevice::Create(InstanceHandle, window, exclusive)) {
        Release();
        return false;
    }
    MouseDevice::Acquire();
    state.enabled = true;
    state.cursor = std::make_unique<Texture>();
    return true;
}

void Mouse::Release() {
    state.enabled = false;
    state.cursor.reset();
    MouseDevice::Destroy();
}

void Mouse::Poll() {
    if (!state.enabled) return;
    // Copied before the test for an inactive program, so a button held when the program goes
    // inactive reads as released for one poll and then as up.
    state.prevLeft = state.left;
    state.prevRight = state.right;
    state.prevMiddle = state.middle;
    state.prevWheel = state.wheel;
    if (!AppActive) {
        state.left = state.right = state.middle = false;
        state.dx = state.dy = 0;
        return;
    }
    ReadDevice();
    if (!state.exclusive) {
        // This overwrites x and y at every active poll, so a direct SetPosition in non-exclusive
        // mode lasts only until then.
        state.x = state.windowX;
        state.y = state.windowY;
    }
    // Only GetMotion is silenced: in exclusive mode ReadDevice has already moved the position by
    // this motion.
    if (state.motionSuppressed) state.dx = state.dy = 0;
}

void Mouse::GetPosition(int& x, int& y, int& wheel) {
    x = UsesProgramPosition() ? state.setX : state.x;
    y = UsesProgramPosition() ? state.setY : state.y;
    wheel = state.wheel;
}

void Mouse::GetMotion(int& dx, int& dy) {
    dx = state.dx;
    dy = state.dy;
}

bool Mouse::LeftDown() { return state.left; }
bool Mouse::LeftPressed() { return state.left && !state.prevLeft; }
bool Mouse::LeftReleased() { return !state.left && state.prevLeft; }
bool Mouse::RightDown() { return state.right; }
bool Mouse::RightPressed() { return state.right && !state.prevRight; }
bool Mouse::RightReleased() { return !state.right && state.prevRight; }
bool Mouse::MiddleDown() { return state.middle; }
bool Mouse::MiddlePressed() { return state.middle && !state.prevMiddle; }
bool Mouse::MiddleReleased() { return !state.middle && state.prevMiddle; }

int Mouse::WheelDelta() { return state.wheel - state.prevWheel; }
bool Mouse::WheelUp() { return state.wheel > state.prevWheel; }
bool Mouse::WheelDown() { return state.wheel < state.prevWheel; }

bool Mouse::IsInRect(int left, int right, int top, int bottom) {
    int x, y, wheel;
    GetPosition(x, y, wheel);
    // The edges themselves are outside: left 10 and right 20 accept x from 11 to 19.
    return left < x && x < right && top < y && y < bottom;
}

void Mouse::SetPosition(int x, int y, bool direct, bool force) {
    if (!force && !state.inputEnabled) return;
    if (state.exclusive || direct) {
        state.x = x;
        state.y = y;
        return;
    }
    state.setX = x;
    state.setY = y;
    // An inactive program leaves the system cursor alone and only remembers the point.
    if (AppActive) MouseDevice::MoveSystemCursor(MainWindow, x, y);
}

void Mouse::ShowSystemCursor(bool shown) { MouseDevice::ShowSystemCursor(shown); }

void Mouse::SetWindowPosition(int x, int y) {
    state.windowX = x;
    state.windowY = y;
}

void Mouse::SwallowLeftClick() {
    state.swallowLeft = true;
    // Clearing both values keeps the swallowed click from showing up as a release.
    state.left = state.prevLeft = false;
}

void Mouse::ClearButtons() {
    state.left = state.right = state.middle = false;
    state.wheel = 0;
}

void Mouse::SetInputEnabled(bool enabled) { state.inputEnabled = enabled; }
void Mouse::SetMotionSuppressed(bool suppressed) { state.motionSuppressed = suppressed; }
void Mouse::RequestRelease() { state.releaseRequested = true; }

void Mouse::ReleaseIfRequested() {
    if (!state.releaseRequested) return;
    state.releaseRequested = false;
    if (state.enabled) MouseDevice::Unacquire();
}

void Mouse::SetCursorImage(const std::string& imageName, float rate) {
    // Only the sign of rate counts: above zero spins, below zero pulses, and zero stops both.
    state.spinning = rate > 0.0f;
    state.pulsing = rate < 0.0f;
    if (state.cursor) state.cursor->LoadInterface(imageName);
}

void Mouse::SetCursorColor(PackedColor color) { state.cursorColor = color; }
void Mouse::SetCursorScale(float scale) { state.cursorScale = scale; }
bool Mouse::IsCursorAnimated() { return state.spinning || state.pulsing; }

void Mouse::SetCursorFlag(bool flag) {
    if (state.inputEnabled) state.cursorFlag = flag;
}

void Mouse::SetCursorFlag2(bool flag) { state.cursorFlag2 = flag; }
