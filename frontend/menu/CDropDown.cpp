/*
 * Runs a drop-down: a box showing the selected item and, while open, a list of rows of the same
 * height below it. HandleMouse opens and closes the list and sets the selection, with ItemRowAt
 * turning the mouse position into a row. The hovered value is an item index, BoxRow or NoRow, and
 * Draw compares it with each row to pick the highlight.
 */
#include "frontend/menu/CDropDown.h"

#include "core/ClampToInt.h"
#include "frontend/InterfaceColor.h"
#include "frontend/InterfaceMetrics.h"
#include "frontend/menu/MenuGlobals.h"
#include "render/Draw.h"
#include "render/PrintText.h"

CDropDown::CDropDown(int group, int id, const std::string& caption, const std::vector<std::string>& items, float x,
                     float y, float w, float h, bool hidden)
    : CMenuWidget(group, id, x, y, w, h, hidden), items(items), caption(caption) {
    type = WidgetDropDown;
}

int CDropDown::ItemRowAt(float px, float py) const {
    const int count = static_cast<int>(items.size());
    // The height is a divisor below, so 0, negative and NaN heights are turned away first.
    if (!(h > 0.0f) || count == 0) return NoRow;
    if (px < x || px > x + w || py < y + h || py > y + h * static_cast<float>(count + 1)) return NoRow;
    // Subtracted as long long because the difference of two clamped ints may not fit an int.
    const auto offset = static_cast<float>(static_cast<long long>(ClampToInt(py, "a menu layout's position")) -
                                           ClampToInt(y + h, "a menu layout's position"));
    // With y 100, h 20 and three items, py 145 gives 25 / 20, so row 1; the last edge at 180 gives
    // 3, which is brought back to 2.
    const int row = ClampToInt(offset / h, "a menu layout's row height");
    // The bottom border belongs to the last row.
    if (row < 0) return 0;
    return row < count ? row : count - 1;
}

bool CDropDown::HandleMouse(float mouseX, float mouseY, bool click, int, bool) {
    hovered = listOpen ? ItemRowAt(mouseX, mouseY) : NoRow;
    bool activated = false;
    if (click) {
        // A click while the list is open closes it wherever it lands, but just a click on a row
        // selects and returns true.
        if (listOpen) {
            const int row = ItemRowAt(mouseX, mouseY);
            if (row >= 0) {
                selected = row;
                activated = true;
            }
            listOpen = false;
        } else if (Contains(mouseX, mouseY)) {
            listOpen = true;
            // Opening the list also returns true, so the result alone does not mean that the
            // selection changed.
            activated = true;
        }
    }
    // Comes last so that the box wins over a row found above.
    if (Contains(mouseX, mouseY)) hovered = BoxRow;
    return activated;
}

void CDropDown::Draw() {
    const uint32_t alpha = MenuAlpha();
    const PackedColor white = MenuWhite(alpha);
    // The caption stands left of the box, ending 20 pixels before it.
    PrintText(caption, x - InterfaceTextWidth(caption, h, WidgetFace) - 20.0f, y, white, h, WidgetFace);
    auto drawRow = [&](int row, float rowY, const std::string& text) {
        const PackedColor colour = hovered == row ? ColorFromBytes(alpha, 102, 0, 0) : ColorFromBytes(alpha, 0, 0, 102);
        Draw::GradientRect(x, rowY, w, h, colour, colour, colour, colour);
        PrintText(text, x, rowY, white, h, WidgetFace);
    };
    drawRow(BoxRow, y, items.empty() ? std::string("Empty") : GetText());
    if (!listOpen) return;
    for (std::size_t i = 0; i < items.size(); ++i)
        drawRow(static_cast<int>(i), y + h * static_cast<float>(i + 1), items[i]);
}

std::string CDropDown::GetText() const {
    return selected >= 0 && selected < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(selected)]
                                                                      : std::string();
}

void CDropDown::SetItems(const std::vector<std::string>& list) {
    items = list;
    // The old index could lie beyond the new list. With an empty list 0 is out of range too, and
    // GetText then returns an empty string.
    selected = 0;
}

void CDropDown::SetValue(int index) {
    // An index outside the list leaves the selection as it was.
    if (index >= 0 && index < static_cast<int>(items.size())) selected = index;
}
