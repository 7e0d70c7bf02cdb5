/*
 * Folds window messages into a mouse state in which a pressed flag outlasts the button's release
 * and stays set until Clear.
 */
#include "app/WindowMouse.h"

#include "app/WindowsMessages.h"

bool WindowMouse::HandleMessage(unsigned message, uintptr_t wParam, intptr_t lParam) {
    using namespace WindowsMessages;
    switch (message) {
    case MouseMove:
        previousX = x;
        previousY = y;
        // The cast keeps the sign: 0xFFFF becomes -1, a point just left of the client area.
        x = static_cast<int16_t>(lParam & 0xFFFF);
        y = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
        return true;
    case LeftButtonDown: leftPressed = leftDown = true; return true;
    case LeftButtonUp: leftDown = false; return false;
    case RightButtonDown: rightPressed = rightDown = true; return true;
    case RightButtonUp: rightDown = false; return false;
    // A wheel delta of 240 gives -2, and less than a whole step gives 0.
    case MouseWheel: wheel = static_cast<int16_t>((wParam >> 16) & 0xFFFF) / -WheelDelta; return false;
    default: return false;
    }
}

void WindowMouse::Clear() {
    leftPressed = rightPressed = false;
    wheel = 0;
}

void WindowMouse::SetPosition(int newX, int newY) {
    x = newX;
    y = newY;
}
