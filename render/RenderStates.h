#pragma once

#include <cstdint>

// The on/off render states. The values are part of the interface.
enum class RenderFlag : int32_t {
    DepthTest = 0,
    DepthWrite = 1,
    Blend = 2,
    AlphaTest = 3,
    Stencil = 4,
    Lighting = 5,
    Wireframe = 6,  // wireframe fill when on, solid when off
    ColorWrite = 7, // all four channels when on, none when off
    Count
};

// A viewport in pixels of the render target, from its top-left corner; depth range always 0 to 1.
struct Viewport {
    int32_t x, y, width, height;
};

namespace Graphics {

// Writes the flag's device state at once; a value outside the enumeration is ignored.
void SetRenderFlag(RenderFlag flag, bool on);
void SetViewport(const Viewport& viewport);
// Identity world and view, a pixel projection over the rectangle (origin top left, y downwards,
// a point with z = 0 at the nearest depth) and the viewport over the same rectangle.
void Begin2D(int32_t x, int32_t y, int32_t width, int32_t height);
// Begin2D over the whole back buffer (the active Setup's width and height).
void Begin2DFullScreen();
// Depth test, depth write, blend and alpha test on; stencil, lighting and wireframe off; colour
// write on; counter-clockwise culling; alpha reference 0 with NotEqual; depth LessEqual; blend
// source alpha over inverse source alpha; identity projection, view and world; the full viewport.
// Runs after the device's creation and after every reset.
void SetDefaultRenderStates();
// The flag part of SetDefaultRenderStates, in its order.
void SetDefaultRenderFlags();

}  // namespace Graphics
