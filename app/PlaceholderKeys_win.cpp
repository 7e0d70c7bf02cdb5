/*
 * Turns the Escape key's held state into one true per press, by remembering the state at the last
 * call.
 */
#include "app/Placeholders.h"

#include <windows.h>

bool Placeholder::EscapePressed() {
    static bool wasDown = false;
    const bool down = (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
    const bool pressed = down && !wasDown;
    wasDown = down;
    return pressed;
}
