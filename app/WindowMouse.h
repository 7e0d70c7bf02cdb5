#pragma once

#include <cstdint>

// A mouse state kept from the window's messages alone, beside the DirectInput one.
class WindowMouse {
public:
    // True when the message counts as taken: moves and left or right presses are; releases and
    // the wheel are not.
    bool HandleMessage(unsigned message, uintptr_t wParam, intptr_t lParam);

    int X() const { return x; }
    int Y() const { return y; }
    int PreviousX() const { return previousX; }
    int PreviousY() const { return previousY; }
    bool LeftPressed() const { return leftPressed; }
    bool LeftDown() const { return leftDown; }
    bool RightPressed() const { return rightPressed; }
    bool RightDown() const { return rightDown; }
    // Whole wheel steps of the last wheel message, positive towards the user.
    int Wheel() const { return wheel; }

    // Both pressed flags and the wheel back to 0.
    void Clear();
    void SetPosition(int newX, int newY);

private:
    int x = 0, y = 0;
    int previousX = 0, previousY = 0;
    bool leftPressed = false, leftDown = false;
    bool rightPressed = false, rightDown = false;
    int wheel = 0;
};
