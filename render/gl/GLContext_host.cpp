/*
 * Builds an OpenGL context through EGL and gives it a frame buffer object to draw into, so that
 * rendering needs no window. CreateContext goes through three stages, display, context and frame
 * buffer, each needing the one before, and keeps the handles in the variables below. Release reads
 * those variables to undo the stages that were reached, but leaves the display open for the next
 * CreateContext. AttachWindow and EnterFullScreen have nothing to act on and report success.
 */
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "render/gl/GLContext.h"

// The host stand-in: a desktop OpenGL compatibility context from Mesa over EGL, without a window.
// A frame buffer object of the requested size takes the window's place and stays bound.
namespace {

EGLDisplay display = EGL_NO_DISPLAY;
EGLContext context = EGL_NO_CONTEXT;
EGLSurface surface = EGL_NO_SURFACE;  // a small pbuffer where the surfaceless platform is missing
// Which way the open display was obtained; OpenDisplay hands it out again when it reuses the
// display.
bool surfacelessDisplay = false;
// These three names belong to the context and are 0 while there is no such object.
GLuint framebuffer = 0;
GLuint colourBuffer = 0;
GLuint depthBuffer = 0;

struct FramebufferEntries {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus;
};

template <typename Entry>
void Fetch(Entry& entry, const char* name) {
    entry = reinterpret_cast<Entry>(eglGetProcAddress(name));
}

FramebufferEntries FetchFramebufferEntries() {
    FramebufferEntries entries{};
    Fetch(entries.genFramebuffers, "glGenFramebuffers");
    Fetch(entries.bindFramebuffer, "glBindFramebuffer");
    Fetch(entries.deleteFramebuffers, "glDeleteFramebuffers");
    Fetch(entries.genRenderbuffers, "glGenRenderbuffers");
    Fetch(entries.bindRenderbuffer, "glBindRenderbuffer");
    Fetch(entries.deleteRenderbuffers, "glDeleteRenderbuffers");
    Fetch(entries.renderbufferStorage, "glRenderbufferStorage");
    Fetch(entries.framebufferRenderbuffer, "glFramebufferRenderbuffer");
    Fetch(entries.checkFramebufferStatus, "glCheckFramebufferStatus");
    return entries;
}

// Matches whole words in the space-separated list: a name that is only the beginning or the end of
// a longer extension name does not count. EGL may return null for the query without a display,
// which reads as "not offered".
bool HasClientExtension(const char* name) {
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions) return false;
    const size_t length = std::strlen(name);
    for (const char* found = std::strstr(extensions, name); found; found = std::strstr(found + length, name))
        if ((found == extensions || found[-1] == ' ') && (found[length] == ' ' || found[length] == '\0')) return true;
    return false;
}

// The surfaceless platform when Mesa offers it, else the default display with a pbuffer. The display
// stays initialised for the rest of the process: Mesa unloads its driver on termination, and what
// the driver keeps for the process would then show up as leaks.
bool OpenDisplay(bool& surfaceless) {
    // The API binding is per thread and starts as OpenGL ES, so it is set even when the display is
    // already open.
    if (display != EGL_NO_DISPLAY) {
        surfaceless = surfacelessDisplay;
        return eglBindAPI(EGL_OPENGL_API) == EGL_TRUE;
    }
    surfaceless = HasClientExtension("EGL_MESA_platform_surfaceless") && HasClientExtension("EGL_EXT_platform_base");
    if (surfaceless) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        display = getPlatformDisplay ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                                     : EGL_NO_DISPLAY;
    } else {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    }
    if (display == EGL_NO_DISPLAY) return false;
    if (!eglInitialize(display, nullptr, nullptr)) {
        // A display that failed to initialise must not stay here, or the next call would take it
        // for an open one.
        display = EGL_NO_DISPLAY;
        return false;
    }
    surfacelessDisplay = surfaceless;
    return eglBindAPI(EGL_OPENGL_API) == EGL_TRUE;
}

// On failure the context or surface made so far stays in its variable for Release to destroy.
bool CreateEglContext(bool surfaceless) {
    // Without a surface the type mask is 0, which accepts a config of any kind; leaving the
    // attribute out would ask for window support, its default.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE,
                                       surfaceless ? 0 : EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed with no matching config, hence the test of count.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) return false;
    const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                        EGL_NONE};
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) return false;
    if (!surfaceless) {
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
        if (surface == EGL_NO_SURFACE) return false;
    }
    // On the surfaceless path surface is still EGL_NO_SURFACE, and the context becomes current
    // without one.
    return eglMakeCurrent(display, surface, surface, context) == EGL_TRUE;
}

// Needs the context current. Of the request only the size and whether a stencil is wanted matter;
// colour is 8 bits per channel and depth 24 bits whatever was asked.
bool CreateFramebuffer(const PixelFormatRequest& request) {
    const FramebufferEntries gl = FetchFramebufferEntries();
    if (!gl.genFramebuffers || !gl.checkFramebufferStatus) return false;
    const auto width = static_cast<GLsizei>(request.width);
    const auto height = static_cast<GLsizei>(request.height);
    gl.genRenderbuffers(1, &colourBuffer);
    gl.bindRenderbuffer(GL_RENDERBUFFER, colourBuffer);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl.genRenderbuffers(1, &depthBuffer);
    gl.bindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    const bool stencil = request.stencilBits > 0;
    // Depth and stencil share one renderbuffer, so the format here and the attachment point below
    // must change together.
    gl.renderbufferStorage(GL_RENDERBUFFER, stencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24, width, height);
    gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.genFramebuffers(1, &framebuffer);
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                               GL_RENDERBUFFER, depthBuffer);
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // The one check for the steps above: refused storage or a zero width or height leaves the
    // frame buffer incomplete.
    return gl.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Zero names are skipped, so this also works when CreateFramebuffer stopped before making its
// objects.
void DeleteFramebuffer() {
    const FramebufferEntries gl = FetchFramebufferEntries();
    if (framebuffer) gl.deleteFramebuffers(1, &framebuffer);
    if (colourBuffer) gl.deleteRenderbuffers(1, &colourBuffer);
    if (depthBuffer) gl.deleteRenderbuffers(1, &depthBuffer);
    framebuffer = colourBuffer = depthBuffer = 0;
}

}  // namespace

namespace GLContext {

bool AttachWindow(void*) { return true; }
int DesktopBitsPerPixel() { return 32; }
bool EnterFullScreen(uint32_t, uint32_t, int) { return true; }

// The stages run left to right and stop at the first failure; stencilBits is then left unchanged.
bool CreateContext(const PixelFormatRequest& request, int& stencilBits) {
    bool surfaceless = false;
    if (!OpenDisplay(surfaceless) || !CreateEglContext(surfaceless) || !CreateFramebuffer(request)) return false;
    // The packed format has 8 stencil bits however few were requested: 1 gives 8, 0 gives 0.
    stencilBits = request.stencilBits > 0 ? 8 : 0;
    return true;
}

void Release() {
    // Names can be deleted only through their own context, so this comes before it is unbound. If
    // it is not current here, they go with the context.
    if (context != EGL_NO_CONTEXT && eglGetCurrentContext() == context) DeleteFramebuffer();
    if (display != EGL_NO_DISPLAY) {
        // EGL puts off destroying a context or surface that is still current, so both are unbound
        // first.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
    }
    context = EGL_NO_CONTEXT;
    surface = EGL_NO_SURFACE;
    // Clears the names also where DeleteFramebuffer was skipped; a stale one would be handed out
    // by DefaultFramebuffer.
    framebuffer = colourBuffer = depthBuffer = 0;
}

bool HasContext() { return context != EGL_NO_CONTEXT; }

// Nothing is shown on the host: the frame is complete once flushed.
bool SwapBuffers() {
    if (!HasContext()) return false;
    glFlush();
    return true;
}

Proc GetProcAddress(const char* name) { return reinterpret_cast<Proc>(eglGetProcAddress(name)); }
void ShowMessage(const char*, const char*) {}
// Differs from 0 once the frame buffer is made, so drawing to the "screen" must bind this name and
// not 0.
GLuint DefaultFramebuffer() { return framebuffer; }

}  // namespace GLContext
