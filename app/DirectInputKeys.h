#pragma once

// DirectInput key codes (keyboard scan codes) that the shell names.
enum DirectInputKey : int {
    DikEscape = 0x01,
    DikTab = 0x0F,
    DikW = 0x11,
    DikR = 0x13,
    DikY = 0x15,
    DikU = 0x16,
    DikI = 0x17,
    DikLeftControl = 0x1D,
    DikA = 0x1E,
    DikS = 0x1F,
    DikD = 0x20,
    DikF = 0x21,
    DikLeftShift = 0x2A,
    DikZ = 0x2C,
    DikSpace = 0x39,
    DikCapsLock = 0x3A,
    DikF8 = 0x42,
};
