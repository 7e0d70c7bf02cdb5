/*
 * Defines the state the menus share and derives colours from it; a fade of 0.5 gives alpha 127.
 */
#include "frontend/menu/MenuGlobals.h"

#include "frontend/InterfaceColor.h"

int MenuCount = 0;
CMenu* CurrentMenu = nullptr;
float MenuFade = 0.0f;
MenuPanelPoint MenuPanelOffset[2];

uint32_t MenuAlpha() { return static_cast<uint32_t>(MenuFade * 255.0f); }

PackedColor MenuWhite(uint32_t alpha) { return ColorFromBytes(alpha, 255, 255, 255); }
