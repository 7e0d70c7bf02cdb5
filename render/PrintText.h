#pragma once

#include <string>

#include "render/PackedColor.h"

// Draws a string in one call through a shared text item: top-left at (x, y), font size in pixels,
// the named face (empty: the default face); "\n" starts a new line.
void PrintText(const std::string& text, float x, float y, PackedColor colour, float size, const std::string& face);
// The shared item, made once (the first creation registers its deletion at shutdown).
void CreatePrintTextItem();
void DestroyPrintTextItem();
