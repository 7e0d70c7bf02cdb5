#include "frontend/menu/CMenuWidget.h"

#include "frontend/menu/MenuInput.h"

#include <climits>

CMenuWidget::CMenuWidget(int group, int id, float x, float y, float w, float h, bool hidden)
    : group(group), id(id), x(x), y(y), w(w), h(h), hidden(hidden) {}

bool IsMouseOverWidget(const CMenuWidget& widget) {
    const MenuInput input = PeekMenuInput();
    return widget.Contains(static_cast<float>(input.mouseX), static_cast<float>(input.mouseY));
}

int TruncateToInt(float value) {
    if (!(value > static_cast<float>(INT_MIN))) return value < 0.0f ? INT_MIN : 0;
    if (!(value < static_cast<float>(INT_MAX))) return INT_MAX;
    return static_cast<int>(value);
}
