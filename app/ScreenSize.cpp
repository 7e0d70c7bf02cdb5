#include "app/ScreenSize.h"

#include "render/Graphics.h"

namespace {
constexpr int DefaultWidth = 1024;
constexpr int DefaultHeight = 768;
}  // namespace

int ScreenWidth() {
    const Setup* setup = Graphics::GetSetup();
    return setup ? static_cast<int>(setup->width) : DefaultWidth;
}

int ScreenHeight() {
    const Setup* setup = Graphics::GetSetup();
    return setup ? static_cast<int>(setup->height) : DefaultHeight;
}
