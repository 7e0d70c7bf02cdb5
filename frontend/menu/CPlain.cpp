/*
 * Draws one line of text centred across its rectangle, with the shared menu fade as its alpha, and
 * reports a click that lands inside. A text 80 wide in a width of 200 starts at x + 60.
 */
#include "frontend/menu/CPlain.h"

#include "frontend/InterfaceMetrics.h"
#include "frontend/menu/MenuGlobals.h"
#include "render/PrintText.h"

CPlain::CPlain(int group, int id, const std::string& text, float x, float y, float w, float h, bool hidden)
    : CMenuWidget(group, id, x, y, w, h, hidden), text(text) {
    type = WidgetPlain;
}

bool CPlain::HandleMouse(float mouseX, float mouseY, bool click, int, bool) {
    hover = Contains(mouseX, mouseY);
    return click && hover;
}

void CPlain::Draw() {
    const float textWidth = InterfaceTextWidth(text, h, WidgetFace);
    PrintText(text, x + w / 2.0f - textWidth / 2.0f, y - h / 2.0f, MenuWhite(MenuAlpha()), h, WidgetFace);
}
