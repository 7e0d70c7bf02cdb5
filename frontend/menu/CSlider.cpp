/*
 * Turns a horizontal drag into a whole step and draws the bar, handle and numbers for it. Update
 * derives the handle's pixel position from the value, HandleMouse tests a grab against that
 * position, and a drag then derives the value from the mouse. A drag starts on the handle inside
 * the rectangle but goes on outside it until the button is up.
 */
#include "frontend/menu/CSlider.h"

#include "core/ClampToInt.h"
#include "frontend/InterfaceColor.h"
#include "frontend/InterfaceMetrics.h"
#include "render/Draw.h"
#include "render/PrintText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* HandlePath = "data\\menu\\sliderhandle.png";
constexpr float LabelGap = 15.0f;
constexpr float HandleScale = 1.5f;
constexpr float TickHalfLength = 5.0f;

}  // namespace

CSlider::CSlider(int group, int id, int bars, float x, float y, float w, float h, bool hidden)
    : CMenuWidget(group, id, x, y, w, h, hidden), bars(bars) {
    type = WidgetSlider;
    bar.LoadInterface("data\\menu\\sliderbar.png");
    handle.LoadInterface(HandlePath);
    int handleHeight = 0;
    InterfacePictureSize(HandlePath, handleWidth, handleHeight);
}

// With x 100.7, step width 20.5 and value 3 the handle is at 100 + 61 = 161, where truncating the
// sum would give 162. Without steps handleX keeps its last value.
void CSlider::Update(float) {
    // Each term truncated, then summed as a double so that no int overflows.
    if (bars > 0)
        handleX = ClampToInt(std::trunc(static_cast<double>(x)) +
                                 std::trunc(static_cast<double>(StepWidth() * static_cast<float>(value))),
                             "a menu layout's position");
}

bool CSlider::HandleMouse(float mouseX, float mouseY, bool, int, bool down) {
    const bool inside = Contains(mouseX, mouseY);
    bool activated = false;
    if (dragging) {
        // The release frame still falls through to set the value and return true, so the caller
        // receives the final step.
        if (!down) dragging = false;
        const float step = StepWidth();
        const float along = std::min(std::max(mouseX, x), x + w) - x;
        // Adding half a step picks the nearest one: with w 200 and 10 bars a step is 20, and 50
        // along gives (50 + 10) / 20 = 3. A zero step would divide by zero, hence the 0.
        value = step > 0.0f ? ClampToInt((along + step / 2.0f) / step, "a slider's step") : 0;
        activated = true;
    } else if (down && inside &&
               static_cast<float>(handleWidth / 2) > std::fabs(mouseX - static_cast<float>(handleX))) {
        dragging = true;
        activated = true;
    }
    hover = inside || dragging;
    return activated;
}

void CSlider::SetValue(int newValue) {
    // As unsigned, a negative value becomes huge and fails the one comparison. The max keeps a
    // negative bar count from becoming a huge limit.
    if (static_cast<unsigned>(newValue) <= static_cast<unsigned>(std::max(bars, 0))) value = newValue;
}

void CSlider::Draw() {
    const PackedColor colour = ColorFromBytes(hover ? 204 : 102, 255, 255, 255);
    Draw::SpriteRectColored(x, y, x + w, y + h, bar, colour, colour, colour, colour);
    PrintText("0", x - InterfaceTextWidth("0", h, WidgetFace) - LabelGap, y, colour, h, WidgetFace);
    PrintText(std::to_string(bars), x + w + LabelGap, y, colour, h, WidgetFace);
    PrintText(std::to_string(value), x + w / 2.0f, y + h, colour, h, WidgetFace);
    if (bars <= 0) return;
    const float step = StepWidth();
    Draw::SpriteColored(x + static_cast<float>(value) * step, y + h / 2.0f, 0.0f, HandleScale, HandleScale, handle,
                        colour, colour, colour, colour);
    const float middle = y + h / 2.0f;
    // More ticks than a screen has pixel columns draw as one solid band: a bounded number of them
    // covers it, so a layout with a huge bar count cannot stall every frame.
    constexpr int kMostTicks = 4096;
    const int ticks = std::min(bars, kMostTicks);
    // Capped ticks are spread over the whole width: 10000 bars on a width of 1024 draw 4096 ticks
    // 0.25 apart.
    const float tickStep = ticks == bars ? step : w / static_cast<float>(ticks);
    for (int i = 0; i < ticks; ++i) {
        const float tickX = x + static_cast<float>(i) * tickStep;
        Draw::Line2D(tickX, middle - TickHalfLength, colour, tickX, middle + TickHalfLength, colour);
    }
}
