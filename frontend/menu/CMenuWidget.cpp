/*
 * Stores a widget's rectangle and flags, and tests the rectangle against the mouse position that
 * PeekMenuInput gives, converted to float.
 */
#include "frontend/menu/CMenuWidget.h"

#include "frontend/menu/MenuInput.h"

CMenuWidget::CMenuWidget(int group, int id, float x, float y, float w, float h, bool hidden)
    : group(group), id(id), x(x), y(y), w(w), h(h), hidden(hidden) {}

bool IsMouseOverWidget(const CMenuWidget& widget) {
    const MenuInput input = PeekMenuInput();
    return widget.Contains(static_cast<float>(input.mouseX), static_cast<float>(input.mouseY));
}
