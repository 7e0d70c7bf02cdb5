/*
 * Gives the screen size, asked afresh at each call: the set-up is read only when Graphics::IsReady
 * holds, otherwise the defaults serve.
 */
#include "app/ScreenSize.h"

#include "render/Graphics.h"

namespace {
constexpr int DefaultWidth = 1024;
constexpr int DefaultHeight = 768;
}  // namespace

int ScreenWidth() { return Graphics::IsReady() ? static_cast<int>(Graphics::GetSetup()->width) : DefaultWidth; }

int ScreenHeight() { return Graphics::IsReady() ? static_cast<int>(Graphics::GetSetup()->height) : DefaultHeight; }
