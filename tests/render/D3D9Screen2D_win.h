#pragma once

#include <cstdint>
#include <string>

#include "render/Graphics.h"

// A windowed device of the given size over the window, with the vertex processing its checks choose,
// its first scene open, cleared to opaque black and set for 2D pixel drawing without the depth
// test; false when the device cannot be made or the scene begun.
inline bool Open2DDevice(void* window, int width, int height) {
    uint32_t mode = 0;
    std::string warnings;
    Graphics::CheckCaps(mode, warnings);
    ::Setup setup{};
    setup.colour32 = true;
    setup.width = width;
    setup.height = height;
    setup.vertexProcessing = mode;
    if (!Graphics::CreateDevice(window, &setup) || !Graphics::BeginFrame(0.01f, true, true)) return false;
    Graphics::Clear(0xFF000000, true, true, false);
    Graphics::Begin2DFullScreen();
    Graphics::SetRenderFlag(RenderFlag::DepthTest, false);
    return true;
}
