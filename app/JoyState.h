#pragma once

#include <cstddef>
#include <cstdint>

// A game controller's state as DirectInput's standard joystick format gives it (80 bytes): axes
// and sliders in -1024..1024, hats, and 32 buttons (non-zero = down).
struct JoyState {
    int32_t lX, lY, lZ;
    int32_t lRx, lRy, lRz;
    int32_t sliders[2];
    uint32_t pov[4];
    unsigned char buttons[32];
};

static_assert(sizeof(JoyState) == 80, "the standard joystick state is 80 bytes");
static_assert(offsetof(JoyState, lRx) == 12 && offsetof(JoyState, buttons) == 48);
