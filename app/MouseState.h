#pragma once

#include "render/PackedColor.h"
#include "render/Texture.h"

#include <memory>

// Everything the mouse keeps between polls.
struct MouseState {
    bool enabled = false;          // the device was created; polling and drawing depend on it
    bool exclusive = false;        // the position follows the device's motion, else the window's messages
    int x = 0, y = 0;              // cursor position in screen pixels
    int windowX = 0, windowY = 0;  // last WM_MOUSEMOVE position
    int setX = 0, setY = 0;        // last program-set position when not exclusive
    bool left = false, right = false, middle = false;
    bool prevLeft = false, prevRight = false, prevMiddle = false;
    int wheel = 0, prevWheel = 0;  // wheel total now and at the poll before
    int dx = 0, dy = 0;            // motion of the last poll
    bool swallowLeft = false;      // the left button reads up until physically released
    bool motionSuppressed = false;
    bool inputEnabled = true;  // program-set positions are applied
    bool releaseRequested = false;
    std::unique_ptr<Texture> cursor;  // the cursor sprite's image; made by Mouse::Start
    PackedColor cursorColor = 0xFFFFFFFF;
    float cursorScale = 1.0f;
    bool spinning = false, pulsing = false;
    bool cursorFlag = true, cursorFlag2 = false;
};

namespace Mouse {
// Read-only view of the whole state, for drawing the cursor and for tests.
const MouseState& State();
}  // namespace Mouse
