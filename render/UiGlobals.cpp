/*
 * Creates and deletes the two shared interface objects, draws and measures strings through the
 * text item, and splits a time into units. CreateUiTextObjects must have run before drawing or
 * measuring, which use the item without a null check. The item keeps its settings between calls,
 * so each call sets the string, size and face it depends on.
 */
#include "render/UiGlobals.h"

#include "render/Text.h"
#include "render/Texture.h"

Texture* UiIconTexture = nullptr;
Text* UiTextItem = nullptr;

namespace {

template <typename Object>
void DeleteObject(Object*& object) {
    delete object;
    // Cleared so that a second DestroyUiTextObjects does nothing, as deleting null has no effect.
    object = nullptr;
}

// The item holds the string with its size and face; a colour run at 0 stays.
Text& MeasuredItem(const std::string& text, float size, const std::string& face) {
    UiTextItem->SetString(text);
    UiTextItem->SetSize(size);
    UiTextItem->SetFont(face);
    return *UiTextItem;
}

// Whole units of the given length (with its float reciprocal) taken off t.
int TakeUnits(float& t, float unit, float reciprocal) {
    const auto count = static_cast<int>(t * reciprocal);
    if (count != 0) t -= static_cast<float>(count) * unit;
    return count;
}

}  // namespace

void CreateUiTextObjects() {
    // Both pointers are overwritten, so objects from an earlier call must have been destroyed
    // first.
    UiIconTexture = new Texture;
    UiTextItem = new Text;
    UiTextItem->SetDynamic(true);
}

void DestroyUiTextObjects() {
    DeleteObject(UiIconTexture);
    DeleteObject(UiTextItem);
}

void DrawText(const std::string& text, float x, float y, PackedColor colour, float size, const std::string& face) {
    Text& item = *UiTextItem;
    item.SetSize(size);
    item.SetFont(face);
    item.SetPosition(x, y);
    item.Clear();
    item.SetColor(colour);
    item.SetString(text);
    item.Draw();
}

float MeasureTextWidth(const std::string& text, float size, const std::string& face) {
    float left, top, right, bottom;
    MeasuredItem(text, size, face).Measure(left, top, right, bottom);
    // A difference of edges, so the position left by the last DrawText does not matter.
    return right - left;
}

float MeasureTextHeight(const std::string& text, float size, const std::string& face) {
    float left, top, right, bottom;
    MeasuredItem(text, size, face).Measure(left, top, right, bottom);
    return bottom - top;
}

void SplitSeconds(float seconds, int* days, int* hours, int* minutes, int* wholeSeconds) {
    float t = seconds;
    // Largest unit first, each working on what the previous one left. 90061 seconds give 1 day,
    // then 1 hour from 3661, 1 minute from 61 and 1 second; without days the same time gives 25
    // hours.
    if (days) *days = TakeUnits(t, 86400.0f, 1.1574074e-5f);
    if (hours) *hours = TakeUnits(t, 3600.0f, 0.00027777778f);
    if (minutes) *minutes = TakeUnits(t, 60.0f, 0.016666668f);
    if (wholeSeconds) *wholeSeconds = static_cast<int>(t);
}
