#include "frontend/InterfaceMetrics.h"

#include "render/Texture.h"
#include "render/UiGlobals.h"

namespace {

// Measured through the shared text item, which exists once the data load has run.
float MeasuredWidth(const std::string& text, float size, const std::string& face) {
    return UiTextItem ? MeasureTextWidth(text, size, face) : 0.0f;
}

float MeasuredHeight(const std::string& text, float size, const std::string& face) {
    return UiTextItem ? MeasureTextHeight(text, size, face) : 0.0f;
}

// A picture that is loaded already is shared, not read again.
void LoadedPictureSize(const std::string& path, int& width, int& height) {
    Texture picture;
    picture.LoadInterface(path);
    width = picture.Width();
    height = picture.Height();
}

constexpr InterfaceMetrics GameMetrics{MeasuredWidth, MeasuredHeight, LoadedPictureSize};
const InterfaceMetrics* current = &GameMetrics;

}  // namespace

float InterfaceTextWidth(const std::string& text, float size, const std::string& face) {
    return current->textWidth(text, size, face);
}

float InterfaceTextHeight(const std::string& text, float size, const std::string& face) {
    return current->textHeight(text, size, face);
}

void InterfacePictureSize(const std::string& path, int& width, int& height) {
    current->pictureSize(path, width, height);
}

void SetInterfaceMetrics(const InterfaceMetrics* metrics) { current = metrics ? metrics : &GameMetrics; }
