#pragma once

#include "render/PackedColor.h"

class CMenu;

// State shared by every menu and read by the widgets.
struct MenuPanelPoint {
    float x = 0.0f, y = 0.0f;
};

extern int MenuCount;                      // live menus
extern CMenu* CurrentMenu;                 // the menu drawn last (or made last); null when it is gone
extern float MenuFade;                     // 0 after an open, 1 after a draw: the first frame draws transparent
extern MenuPanelPoint MenuPanelOffset[2];  // left and right background panels, as last drawn

// MenuFade as an alpha byte, truncated.
uint32_t MenuAlpha();
// White with the given alpha byte.
PackedColor MenuWhite(uint32_t alpha);
