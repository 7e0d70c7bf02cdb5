/*
 * Draws a menu button and reports clicks on it. HandleMouse keeps the hover flag that Draw turns
 * into a brighter tint, and Update advances the growth that Draw multiplies into the bar's width.
 */
#include "frontend/menu/CButton.h"

#include "frontend/InterfaceColor.h"
#include "frontend/InterfaceMetrics.h"
#include "frontend/menu/CMenu.h"
#include "frontend/menu/MenuGlobals.h"
#include "frontend/menu/MenuResources.h"
#include "render/Draw.h"
#include "render/PrintText.h"

#include <algorithm>

namespace {

// At this rate a bar goes from nothing to full width in 0.2 seconds.
constexpr float GrowRate = 5.0f;  // per second
// The caption's share of the button's height: the frame's rims take the rest, above and below.
constexpr float CaptionScale = 0.8f;

}  // namespace

CButton::CButton(bool is3D, int group, int id, const std::string& text, float x, float y, float w, float h, bool hidden)
    : CMenuWidget(group, id, x, y, w, h, hidden), text(text), is3D(is3D) {
    type = WidgetButton;
}

void CButton::Update(float dt) {
    // While the menu closes the bar shrinks back faster than it grows.
    if (CurrentMenu && CurrentMenu->IsClosing()) grow = std::max(0.0f, grow - GrowRate * dt);
    grow = std::min(1.0f, grow + GrowRate * dt);
}

bool CButton::HandleMouse(float mouseX, float mouseY, bool click, int, bool) {
    // Refreshed on each call, click or not, because Draw reads it later.
    hover = Contains(mouseX, mouseY);
    return click && hover;
}

void CButton::Draw() {
    const uint32_t alpha = MenuAlpha();
    const PackedColor colour = ColorFromBytes(alpha, 153, hover ? 51 : 25, 25);
    const float textHeight = InterfaceTextHeight(text, h, WidgetFace);
    // Painted from back to front: the bar, then the picture over it, then the caption on top.
    Draw::GradientRect(x, y, w * grow, textHeight, colour, colour, colour, colour);
    Draw::SpriteRectColored(x, y, x + w, y + h, MenuResources::Picture(MenuPicture::Button), colour, colour, colour,
                            colour);
    const float size = h * CaptionScale;
    const float textWidth = InterfaceTextWidth(text, size, WidgetFace);
    // Centred both ways: with h 50 the caption's size is 40 and it starts 5 below the top edge.
    PrintText(text, x + w / 2.0f - textWidth / 2.0f, y + (h - size) / 2.0f, MenuWhite(alpha), size, WidgetFace);
}
