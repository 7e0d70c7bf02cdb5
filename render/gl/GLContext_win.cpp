/*
 * Connects a window to OpenGL through WGL and switches the display mode for full screen.
 * AttachWindow must come first, as the pixel format, the context and the buffer swap all work on
 * the device context it stores. Release undoes the steps in reverse and can run after any of them.
 */
#include "render/gl/GLContext.h"

// WGL on the game window.
namespace {

HWND window = nullptr;
HDC deviceContext = nullptr;
HGLRC renderingContext = nullptr;

PIXELFORMATDESCRIPTOR FormatDescriptor(const PixelFormatRequest& request) {
    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = sizeof(descriptor);
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = static_cast<BYTE>(request.colourBits);
    descriptor.cDepthBits = static_cast<BYTE>(request.depthBits);
    descriptor.cStencilBits = static_cast<BYTE>(request.stencilBits);
    descriptor.iLayerType = PFD_MAIN_PLANE;
    return descriptor;
}

}  // namespace

namespace GLContext {

// The window is kept because ReleaseDC needs it again, and ShowMessage uses it as owner even after
// Release.
bool AttachWindow(void* handle) {
    window = static_cast<HWND>(handle);
    deviceContext = GetDC(window);
    return deviceContext != nullptr;
}

// 0 while no device context is held.
int DesktopBitsPerPixel() { return deviceContext ? GetDeviceCaps(deviceContext, BITSPIXEL) : 0; }

bool EnterFullScreen(uint32_t width, uint32_t height, int bitsPerPixel) {
    DEVMODEA mode{};
    // EnumDisplaySettingsA requires the size to be set beforehand.
    mode.dmSize = sizeof(mode);
    const bool current = EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode) != 0;
    // A display already in that mode needs no change. Asking for it anyway fails where the mode is
    // not among those the display lists, as in wine's virtual desktop on a lower screen.
    if (current && mode.dmPelsWidth == width && mode.dmPelsHeight == height &&
        mode.dmBitsPerPel == static_cast<DWORD>(bitsPerPixel)) {
        return true;
    }
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmBitsPerPel = static_cast<DWORD>(bitsPerPixel);
    // Only the members flagged here are applied; the others still hold the current settings.
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    // CDS_FULLSCREEN makes the change temporary and leaves the registry alone, which is what lets
    // Release go back to the stored mode.
    return ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
}

bool CreateContext(const PixelFormatRequest& request, int& stencilBits) {
    const PIXELFORMATDESCRIPTOR wanted = FormatDescriptor(request);
    // Returns the closest format, not necessarily an equal one: a request for 8 stencil bits may
    // end with 0, so the real depth is read back below.
    const int format = ChoosePixelFormat(deviceContext, &wanted);
    if (format == 0) return false;
    PIXELFORMATDESCRIPTOR chosen{};
    if (DescribePixelFormat(deviceContext, format, sizeof(chosen), &chosen) == 0) return false;
    stencilBits = chosen.cStencilBits;
    // Must precede wglCreateContext, and a window accepts a pixel format only once.
    if (!SetPixelFormat(deviceContext, format, &chosen)) return false;
    renderingContext = wglCreateContext(deviceContext);
    return renderingContext && wglMakeCurrent(deviceContext, renderingContext);
}

void Release() {
    // The context is made non-current before it is deleted.
    wglMakeCurrent(nullptr, nullptr);
    if (renderingContext) wglDeleteContext(renderingContext);
    renderingContext = nullptr;
    // Back to the display mode stored in the registry.
    ChangeDisplaySettingsA(nullptr, 0);
    if (deviceContext) ReleaseDC(window, deviceContext);
    deviceContext = nullptr;
}

bool HasContext() { return renderingContext != nullptr; }

// The leading :: selects the Win32 function; the one in this namespace would hide it.
bool SwapBuffers() { return deviceContext && ::SwapBuffers(deviceContext); }

// WGL needs a current context here and gives null for the OpenGL 1.1 functions, which opengl32
// exports directly.
Proc GetProcAddress(const char* name) { return reinterpret_cast<Proc>(wglGetProcAddress(name)); }

void ShowMessage(const char* text, const char* caption) { MessageBoxA(window, text, caption, MB_OK); }

GLuint DefaultFramebuffer() { return 0; }

}  // namespace GLContext
