/*
 * Draws the title as two texts placed by the offsets in MenuPanelOffset, which
 * CMenu::DrawBackground refreshes earlier in the same CMenu::Draw.
 */
#include "frontend/menu/CHeading.h"

#include "frontend/InterfaceMetrics.h"
#include "frontend/menu/MenuGlobals.h"
#include "render/PrintText.h"

namespace {

constexpr float RestX = 182.0f, RestY = 23.0f;
constexpr float InitialSize = 82.0f;
constexpr float InitialCentreX = 90.0f, InitialCentreY = 65.0f;

}  // namespace

CHeading::CHeading(int group, int id, const std::string& text, float x, float y, float w, float h, bool hidden)
    : CMenuWidget(group, id, x, y, w, h, hidden), text(text) {
    type = WidgetHeading;
}

void CHeading::Draw() {
    // The empty check also guards substr(1), which throws on an empty string; a one-letter title
    // just leaves nothing for the right part.
    if (!CurrentMenu || text.empty()) return;
    const PackedColor colour = PackColor(1.0f, 1.0f, 1.0f, MenuFade);
    const MenuPanelPoint& left = MenuPanelOffset[0];
    const MenuPanelPoint& right = MenuPanelOffset[1];
    PrintText(text.substr(1), RestX + right.x, RestY + right.y, colour, h, HeadingFace);
    const std::string initial = text.substr(0, 1);
    // The initial is centred on its point, so it is measured at the size it is drawn in.
    const float width = InterfaceTextWidth(initial, InitialSize, HeadingFace);
    const float height = InterfaceTextHeight(initial, InitialSize, HeadingFace);
    PrintText(initial, InitialCentreX + left.x - width / 2.0f, InitialCentreY + left.y - height / 2.0f, colour,
              InitialSize, HeadingFace);
}
