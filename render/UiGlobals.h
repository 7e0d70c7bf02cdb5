#pragma once

#include <string>

#include "render/PackedColor.h"

class Text;
class Texture;

// Shared objects of the interface code, made during the data load (after the device exists) and
// deleted at shutdown (before the device goes), with the shared model (model/UiModel.h).
extern Texture* UiIconTexture;  // rich text loads each inline icon into it
extern Text* UiTextItem;        // draws and measures single strings for menus and the HUD

void CreateUiTextObjects();
// Deletes each object that exists and clears the pointers.
void DestroyUiTextObjects();

// The string through the shared text item at (x, y) in one colour; main thread only.
void DrawText(const std::string& text, float x, float y, PackedColor colour, float size, const std::string& face);
// The laid-out extent of the string in pixels (0 for an empty string).
float MeasureTextWidth(const std::string& text, float size, const std::string& face);
float MeasureTextHeight(const std::string& text, float size, const std::string& face);

// Splits non-negative seconds into whole days, hours, minutes and the remaining whole seconds,
// writing only the outputs given; each unit asked for is taken off before the next, so without
// days the hours run past 24.
void SplitSeconds(float seconds, int* days, int* hours, int* minutes, int* wholeSeconds);
