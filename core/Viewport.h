#pragma once

#include <cstdint>

// A viewport in pixels of the render target, from its top-left corner; depth range always 0 to 1.
struct Viewport {
    int32_t x, y, width, height;
};
