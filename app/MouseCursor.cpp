/*
 * Draws the cursor sprite from the read-only mouse state; the image pointer is tested for null
 * before IsEmpty is called on it.
 */
#include "app/Mouse.h"
#include "app/MouseState.h"
#include "render/Draw.h"

void Mouse::DrawCursor() {
    const MouseState& state = State();
    if (!state.enabled || !state.cursor || state.cursor->IsEmpty()) return;
    const PackedColor c = state.cursorColor;
    Draw::SpriteColored(static_cast<float>(state.x), static_cast<float>(state.y), 0.0f, state.cursorScale,
                        state.cursorScale, *state.cursor, c, c, c, c);
}
