#pragma once

#include <cstdint>

#include "render/gl/GLHeaders.h"

// What the OpenGL device asks of the pixel format of its context.
struct PixelFormatRequest {
    int colourBits;
    int depthBits;
    int stencilBits;
    uint32_t width, height;  // the drawing area (the host stand-in's frame buffer)
};

// The seam between the OpenGL device and the platform's context: WGL on a window in the Windows
// programs; on the host an EGL context whose frame buffer object of the requested size stands in
// for the window.
namespace GLContext {

using Proc = void (*)();

// Takes the window's device context; the host ignores the window.
bool AttachWindow(void* window);
int DesktopBitsPerPixel();
// Switches the display to the mode for full screen; false when the change does not succeed.
bool EnterFullScreen(uint32_t width, uint32_t height, int bitsPerPixel);
// Chooses and sets the pixel format, creates the context and makes it current. stencilBits gets the
// stencil depth the chosen format really has.
bool CreateContext(const PixelFormatRequest& request, int& stencilBits);
// No current context, the context deleted, the display mode restored, the window's device context
// released. Safe after a partial creation.
void Release();
bool HasContext();
bool SwapBuffers();
// An entry point of the current context; null when the platform does not know the name.
Proc GetProcAddress(const char* name);
// A message box over the window with an OK button; the host shows nothing.
void ShowMessage(const char* text, const char* caption);
// The frame buffer that stands for the window: 0 on Windows, the stand-in's on the host. Code that
// binds frame buffers of its own binds this one to draw to the screen again.
GLuint DefaultFramebuffer();

}  // namespace GLContext
