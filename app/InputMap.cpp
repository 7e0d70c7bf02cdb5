#include "app/InputMap.h"

#include "app/InputDevices.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScreenSize.h"
#include "core/ClampToInt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float AxisRange = static_cast<float>(JoystickDevice::AxisRange);

bool MouseButton(int code, bool (*left)(), bool (*middle)(), bool (*right)()) {
    switch (code) {
    case 0: return left();
    case 1: return middle();
    case 2: return right();
    default: return false;
    }
}

// A scaled stick value in pixels of this frame: full deflection moves 1000 pixels a second. The
// frame time is turned into milliseconds first, so 0.02 s at full deflection gives exactly 20.
float ExactFrameStep(int32_t stick, float dt, float speed) {
    return static_cast<float>(stick) * (dt * 1000.0f) / speed;
}
int FrameStep(int32_t stick, float dt, float speed) {
    return ClampToInt(ExactFrameStep(stick, dt, speed), "a stick speed");
}

// The longest frame time a cursor step takes: a frame's at 20 frames a second. A busy computer can
// draw a menu at a frame or two a second, and a step of the whole frame's time would then carry the
// cursor over a hundred pixels at the least push past the dead zone, across a button in one jump.
// Bounded, a player who lets go as soon as he sees the cursor over a button finds it there.
constexpr float LongestCursorFrame = 0.05f;

// The whole pixels of a cursor step with the fraction that the frames before left over, which is
// kept for the next frame; a centred stick drops it, so that the cursor stands still once let go.
int CarriedStep(int32_t stick, float dt, float speed, float& carry) {
    if (stick == 0) {
        carry = 0.0f;
        return 0;
    }
    const float exact = ExactFrameStep(stick, dt, speed) + carry;
    const int whole = ClampToInt(exact, "a stick speed");
    carry = std::isfinite(exact) ? std::fmod(exact, 1.0f) : 0.0f;
    return whole;
}

}  // namespace

InputMap& InputMap::Get() {
    static InputMap map;
    return map;
}

InputMap::InputMap(ControlScheme scheme) { UseControlScheme(scheme); }

void InputMap::UseControlScheme(ControlScheme scheme) {
    bindings.clear();
    gamepad = scheme == ControlScheme::Gamepad;
    if (gamepad)
        LoadGamepadDefaults();
    else
        LoadKeyboardDefaults();
}

void InputMap::Bind(int action, Binding binding) { bindings[action] = binding; }

bool InputMap::Pressed(int action) const { return Test(action, Edge::Pressed); }
bool InputMap::Released(int action) const { return Test(action, Edge::Released); }
bool InputMap::Held(int action) const { return Test(action, Edge::Held); }

bool InputMap::AnyPressed() const {
    for (const auto& [action, binding] : bindings) {
        if (gamepad && action > ActionReload) continue;
        if (Pressed(action)) return true;
    }
    return false;
}

bool InputMap::ButtonPressed(int button) const { return TestBinding({BindJoystickButton, button}, Edge::Pressed); }

bool InputMap::Test(int action, Edge edge) const {
    if (action > HighestAction) return false;
    if (action > ActionReload && gamepad) {
        const bool now = LeftStickBeyond(action);
        const bool before = PrevLeftStickBeyond(action);
        switch (edge) {
        case Edge::Pressed: return now && !before;
        case Edge::Released: return before && !now;
        case Edge::Held: return now;
        }
    }
    const auto found = bindings.find(action);
    return found != bindings.end() && TestBinding(found->second, edge);
}

bool InputMap::TestBinding(const Binding& binding, Edge edge) const {
    switch (binding.kind) {
    case BindKey:
        return edge == Edge::Pressed    ? Keyboard::Pressed(binding.code)
               : edge == Edge::Released ? Keyboard::Released(binding.code)
                                        : Keyboard::IsDown(binding.code);
    case BindMouseButton:
        return edge == Edge::Pressed
                   ? MouseButton(binding.code, Mouse::LeftPressed, Mouse::MiddlePressed, Mouse::RightPressed)
               : edge == Edge::Released
                   ? MouseButton(binding.code, Mouse::LeftReleased, Mouse::MiddleReleased, Mouse::RightReleased)
                   : MouseButton(binding.code, Mouse::LeftDown, Mouse::MiddleDown, Mouse::RightDown);
    case BindJoystickButton: {
        if (binding.code < 0 || binding.code >= 32) return false;
        const bool now = current.buttons[binding.code] != 0;
        const bool before = previous.buttons[binding.code] != 0;
        return edge == Edge::Pressed ? now && !before : edge == Edge::Released ? before && !now : now;
    }
    default: return false;
    }
}

void InputMap::GetLookDelta(int& dx, int& dy, bool scaled) const {
    if (!gamepad) {
        Mouse::GetMotion(dx, dy);
    } else if (scaled) {
        StickStep(dx, dy);
    } else {
        dx = current.lRx;
        dy = invertY ? -current.lRy : current.lRy;
    }
}

void InputMap::StickStep(int& dx, int& dy) const {
    dx = FrameStep(current.lRx, dt, speedX);
    dy = FrameStep(current.lRy, dt, speedY);
}

void InputMap::Poll(float frameTime) {
    dt = frameTime;
    if (!JoystickDevice::Exists()) return;
    previous = current;
    current = JoyState{};
    switch (JoystickDevice::Poll()) {
    case DeviceResult::Ok: JoystickDevice::ReadState(current); break;
    case DeviceResult::AccessDenied: break;
    default:
        JoystickDevice::Acquire();
        JoystickDevice::ReadState(current);
        break;
    }
    // A button that went down since the poll before is a press, even when it is up again by now (a
    // tap shorter than a slow frame) or was held then (let go and pressed again in between).
    unsigned char presses[JoystickDevice::ButtonCount] = {};
    if (JoystickDevice::ReadPresses(presses)) {
        for (int button = 0; button < JoystickDevice::ButtonCount; ++button) {
            if (presses[button] == 0) continue;
            current.buttons[button] = 0x80;
            previous.buttons[button] = 0;
        }
    }
    halfWidth = ScreenWidth() / 2;
    halfHeight = ScreenHeight() / 2;
    ApplyDeadZone();
    current.lRx = ClampToInt(static_cast<float>(current.lRx) / AxisRange * speedX, "a stick speed");
    current.lRy = ClampToInt(static_cast<float>(current.lRy) / AxisRange * speedY, "a stick speed");

    if (!cursorByStick) return;
    int x, y, wheel, dx, dy;
    Mouse::GetPosition(x, y, wheel);
    if (gamepad) {
        // At hundreds of frames a second a frame's own step is less than a pixel: cut to whole
        // pixels frame by frame, the cursor would stand still however long the stick is held.
        const float frame = std::min(dt, LongestCursorFrame);
        dx = CarriedStep(current.lRx, frame, speedX, cursorCarryX);
        dy = CarriedStep(current.lRy, frame, speedY, cursorCarryY);
    } else
        Mouse::GetMotion(dx, dy);
    Mouse::SetPosition(x + dx, y + dy, false, false);
}

void InputMap::HoldStickCursor() {
    if (!gamepad) return;
    ++stickCursorHolds;
    cursorByStick = true;
}

void InputMap::ReleaseStickCursor() {
    if (!gamepad || stickCursorHolds == 0) return;
    if (--stickCursorHolds == 0) cursorByStick = false;
}

bool InputMap::StickBeyond(const JoyState& state, int action, int halfW, int halfH) {
    switch (action) {
    case ActionAhead: return state.lY < -halfH;
    case ActionBack: return state.lY > halfH;
    case ActionRight: return state.lX > halfW;
    case ActionLeft: return state.lX < -halfW;
    default: return false;
    }
}

bool InputMap::LeftStickBeyond(int action) const { return StickBeyond(current, action, halfWidth, halfHeight); }

bool InputMap::PrevLeftStickBeyond(int action) const { return StickBeyond(previous, action, halfWidth, halfHeight); }

bool InputMap::RightStickBeyond(int direction) const {
    // The right stick is kept scaled to -speed..speed, so the half-screen thresholds are scaled
    // the same way before they are compared with it.
    const float limitX = static_cast<float>(halfWidth) / AxisRange * speedX;
    const float limitY = static_cast<float>(halfHeight) / AxisRange * speedY;
    const float x = static_cast<float>(current.lRx);
    const float y = static_cast<float>(current.lRy);
    const bool down = invertY ? y < -limitY : y > limitY;
    const bool up = invertY ? y > limitY : y < -limitY;
    switch (direction) {
    case StickLeft: return x < -limitX;
    case StickRight: return x > limitX;
    case StickDown: return down;
    case StickUp: return up;
    default: return false;
    }
}

void InputMap::ApplyDeadZone() {
    if (std::abs(current.lRx) < DeadZone) current.lRx = 0;
    if (std::abs(current.lRy) < DeadZone) current.lRy = 0;
}
