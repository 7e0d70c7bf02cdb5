/*
 * Lays out, hit-tests and draws a row of options, with the chosen one kept as an index. PlaceItems
 * turns the label widths into offsets from x, which ItemAt searches for the box under the mouse
 * and Draw uses to place the pictures and labels. Draw renews the offsets each time, so a click is
 * tested against the row as last drawn.
 */
#include "frontend/menu/CCheckBox.h"

#include "frontend/InterfaceColor.h"
#include "frontend/InterfaceMetrics.h"
#include "frontend/menu/MenuGlobals.h"
#include "render/Draw.h"
#include "render/PrintText.h"

namespace {

constexpr const char* BoxPath = "data\\menu\\checkbox.png";
constexpr const char* MarkPath = "data\\menu\\checkmark.png";
constexpr float LabelScale = 0.75f;
constexpr float RowDrop = 0.25f;      // of the height, from the top to the boxes
constexpr float PictureUnit = 16.0f;  // the pictures' scale is their size over this

}  // namespace

CCheckBox::CCheckBox(int group, int id, const std::vector<std::string>& items, float x, float y, float w, float h,
                     bool hidden)
    : CMenuWidget(group, id, x, y, w, h, hidden), items(items) {
    type = WidgetCheckBox;
    box.LoadInterface(BoxPath);
    mark.LoadInterface(MarkPath);
    // The sizes must be known before PlaceItems, which adds the box width to each step.
    InterfacePictureSize(BoxPath, boxWidth, boxHeight);
    InterfacePictureSize(MarkPath, markWidth, markHeight);
    PlaceItems();
}

void CCheckBox::PlaceItems() {
    offsets.clear();
    float run = 0.0f;
    for (const std::string& label : items) {
        offsets.push_back(run);
        // Each item takes its box, a gap of h and its label: a 16 wide box, h 20 and a 50 wide
        // label put the next item 86 further on.
        run += static_cast<float>(boxWidth) + h + InterfaceTextWidth(label, h * LabelScale, WidgetFace);
    }
}

int CCheckBox::ItemAt(float px, float py) const {
    const float top = y + h * RowDrop;
    // Just the boxes react, not the labels, and their edges count as inside. With y 100, h 40 and
    // a box 16 high the band runs from 110 to 126.
    if (py < top || py > top + static_cast<float>(boxHeight)) return -1;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const float left = x + offsets[i];
        if (left <= px && px <= left + static_cast<float>(boxWidth)) return static_cast<int>(i);
    }
    return -1;
}

bool CCheckBox::HandleMouse(float mouseX, float mouseY, bool click, int, bool) {
    const int item = ItemAt(mouseX, mouseY);
    hover = item >= 0;
    // A click beside the boxes keeps the choice. One on the box already checked still returns
    // true.
    if (!click || item < 0) return false;
    checked = item;
    return true;
}

void CCheckBox::Draw() {
    // The items are public and may have changed; the loop below needs one offset for each of them.
    PlaceItems();
    const auto boxAlpha = static_cast<uint32_t>(MenuFade * (hover ? 255.0f : 127.5f));
    const PackedColor boxColour = ColorFromBytes(boxAlpha, 0, 0, 255);
    const PackedColor markColour = ColorFromBytes(hover ? 255 : 127, 255, 0, 0);
    const PackedColor labelColour = MenuWhite(MenuAlpha());
    const auto bw = static_cast<float>(boxWidth);
    const auto bh = static_cast<float>(boxHeight);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const float left = x + offsets[i];
        Draw::SpriteColored(left + bw / 2.0f, y + h / 2.0f, 0.0f, bw / PictureUnit, bh / PictureUnit, box, boxColour,
                            boxColour, boxColour, boxColour);
        // The mark sits up and to the right of the box's centre by a quarter of the box: 4 pixels
        // each way for a box of 16 by 16.
        if (static_cast<int>(i) == checked)
            Draw::SpriteColored(left + bw / 2.0f + bw * 0.25f, y + h / 2.0f - bh * 0.25f, 0.0f,
                                static_cast<float>(markWidth) / PictureUnit,
                                static_cast<float>(markHeight) / PictureUnit, mark, markColour, markColour, markColour,
                                markColour);
        PrintText(items[i], left + bw + 5.0f, y + h * RowDrop, labelColour, h * LabelScale, WidgetFace);
    }
}

void CCheckBox::SetValue(int index) {
    // An index outside the list is ignored, so this cannot uncheck the row.
    if (index >= 0 && index < static_cast<int>(items.size())) checked = index;
}
