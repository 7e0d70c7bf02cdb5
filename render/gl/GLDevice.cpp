#include "core/CpuInfo.h"
#include "core/LogFile.h"
#include "core/ScopedLock.h"
#include "core/SystemInfo.h"
#include "render/Graphics.h"
#include "render/gl/GLContext.h"
#include "render/gl/GLDriverCheck.h"
#include "render/gl/GLExtensions.h"
#include "render/gl/GLPrivate.h"
#include "render/gl/GLResources.h"

namespace {

Setup activeSetup{};

constexpr int DepthBitsWanted = 32;
constexpr int StencilBitsWanted = 8;

PixelFormatRequest FormatRequest(int desktopBitsPerPixel) {
    PixelFormatRequest request{};
    request.colourBits = activeSetup.fullscreen ? (activeSetup.colour32 ? 32 : 16) : desktopBitsPerPixel;
    request.depthBits = DepthBitsWanted;
    request.stencilBits = activeSetup.stencil ? StencilBitsWanted : 0;
    request.width = activeSetup.width;
    request.height = activeSetup.height;
    return request;
}

void WarnAboutOldDriver() {
    const auto* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (IsOldGLDriver(vendor, version)) GLContext::ShowMessage(OldGLDriverMessage, OldGLDriverCaption);
}

bool SwitchDisplay(int bitsPerPixel) {
    if (GLContext::EnterFullScreen(activeSetup.width, activeSetup.height, bitsPerPixel)) return true;
    ErrorLog.Printf("Graphics: the display cannot switch to %ux%u at %d bits for full screen\n", activeSetup.width,
                    activeSetup.height, bitsPerPixel);
    return false;
}

// A display that cannot give 32 bits a pixel (a 16-bit desktop under wine) may still give the full
// screen at 16: the device's copy of the set-up says so; the player's setting is left as it is.
bool EnterFullScreen() {
    if (SwitchDisplay(activeSetup.colour32 ? 32 : 16)) return true;
    if (!activeSetup.colour32 || !SwitchDisplay(16)) return false;
    activeSetup.colour32 = false;
    return true;
}

bool OpenContext() {
    const int desktopBits = GLContext::DesktopBitsPerPixel();
    if (activeSetup.fullscreen && !EnterFullScreen()) return false;
    int stencilBits = 0;
    if (!GLContext::CreateContext(FormatRequest(desktopBits), stencilBits)) {
        ErrorLog.Write("Graphics: no OpenGL context with a fitting pixel format could be made\n");
        return false;
    }
    if (activeSetup.stencil && stencilBits == 0) activeSetup.stencil = false;
    return true;
}

// The context, its extensions and the default states; false at the first step that fails.
bool OpenDevice(void* window, const Setup& setup) {
    activeSetup = setup;
    if (!GLContext::AttachWindow(window)) {
        ErrorLog.Write("Graphics: the window has no device context to draw with\n");
        return false;
    }
    if (!OpenContext()) return false;
    GLContextQueue::ContextCreated();
    Graphics::CheckErrors("OpenGL Init Errors (will ignore and try anyways:", false);
    WarnAboutOldDriver();
    if (!GLExtensions::Load()) {
        ErrorLog.Write("Graphics: the OpenGL driver lacks GL_ARB_vertex_buffer_object\n");
        return false;
    }
    if (GLEntry::wglSwapIntervalEXT) GLEntry::wglSwapIntervalEXT(activeSetup.fullscreen ? 1 : 0);
    glEnable(GL_BLEND);
    Graphics::SetDefaultRenderStates();
    return true;
}

}  // namespace

namespace Graphics {

bool CheckCaps(uint32_t& vertexProcessing, std::string& warnings) {
    warnings.clear();
    GetOsVersionClass();
    CpuInfo cpu;
    GetCpuInfo(cpu);
    vertexProcessing = VertexProcessing::Mixed;
    return false;
}

bool IsPlatformMissing() { return false; }

bool CreateDevice(void* window, const Setup* setup) {
    std::string message;
    if (!ValidateSetup(setup, message)) {
        ErrorLog.Printf("Graphics: %s\n", message.c_str());
        return false;
    }
    ScopedLock lock(RenderLock);
    // A second context would leak the first one and load the extension list twice over.
    if (GLContext::HasContext()) return false;
    if (OpenDevice(window, *setup)) return true;
    // The shutdown callbacks run outside the lock, as at every release.
    lock.Leave();
    ReleaseDevice();
    return false;
}

void ReleaseDevice() {
    FireShutdown();
    ScopedLock lock(RenderLock);
    GLContextQueue::ContextReleased();
    GLExtensions::Unload();
    GLContext::Release();
}

void ReleaseAtExit() {
    if (!IsReady()) return;
    try {
        ReleaseDevice();
    } catch (...) {}
}

// An OpenGL context is never lost; frames are not counted. What worker threads left for the
// context reaches it here at the latest.
bool BeginFrame(float, bool, bool) {
    GLContextQueue::Run();
    return true;
}

void EndScene() {
    if (IsReady()) glFlush();
}

int32_t Present() { return GLContext::SwapBuffers() ? 0 : -1; }

void Clear(PackedColor colour, bool clearColour, bool clearDepth, bool clearStencil) {
    if (!IsReady()) return;
    ClearErrors();
    SetRenderFlag(RenderFlag::DepthTest, true);
    SetRenderFlag(RenderFlag::DepthWrite, true);
    GLbitfield buffers = 0;
    if (clearColour) {
        // 0xAABBGGRR: red in the lowest byte.
        glClearColor(static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>(colour >> 8 & 0xFF) / 255.0f,
                     static_cast<float>(colour >> 16 & 0xFF) / 255.0f, static_cast<float>(colour >> 24) / 255.0f);
        buffers |= GL_COLOR_BUFFER_BIT;
    }
    if (clearDepth) {
        glClearDepth(1.0);
        buffers |= GL_DEPTH_BUFFER_BIT;
    }
    if (clearStencil && activeSetup.stencil) {
        glClearStencil(0);
        buffers |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(buffers);
    CheckErrors("Clear Screen\n", false);
}

bool HasFailed() { return false; }
bool IsReady() { return GLContext::HasContext(); }
const Setup* GetSetup() { return &activeSetup; }
bool Is32Bit() { return activeSetup.colour32; }
bool HasStencil() { return activeSetup.stencil; }
// OpenGL 1.x has no query for it.
uint32_t TextureMemory() { return 0; }

void SetDefaultDeviceStates() {
    if (IsReady()) SetDefaultRenderStates();
}

void ClearErrors() { CheckErrors("", false); }

bool CheckErrors(const char*, bool) {
    if (!GLContextQueue::OnContextThread()) return false;
    bool failed = false;
    // Each call returns one recorded error; a lost context keeps answering, so the loop is bounded.
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) failed = true;
    return failed;
}

}  // namespace Graphics
