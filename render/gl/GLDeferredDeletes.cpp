/*
 * Deletes OpenGL objects for callers on any thread. On the context's thread Delete acts at once;
 * elsewhere it queues the kind and name, and Flush deletes them later on the context's thread.
 * RenderLock guards the queue, and an atomic flag lets Flush skip the lock when nothing waits.
 */
#include <atomic>
#include <utility>
#include <vector>

#include "core/ScopedLock.h"
#include "render/Graphics.h"
#include "render/gl/GLExtensions.h"
#include "render/gl/GLResources.h"

namespace {

std::vector<std::pair<GLDeferredDeletes::ObjectKind, GLuint>> queued;  // under the RenderLock
std::atomic<bool> anyQueued{false};
bool flushAtShutdownRegistered = false;

// The buffer, framebuffer and renderbuffer entry points are null without their extension, so each
// is tested before the call.
void DeleteNow(GLDeferredDeletes::ObjectKind kind, GLuint name) {
    using Kind = GLDeferredDeletes::ObjectKind;
    switch (kind) {
    case Kind::Texture: glDeleteTextures(1, &name); break;
    case Kind::Buffer:
        if (GLEntry::glDeleteBuffersARB) GLEntry::glDeleteBuffersARB(1, &name);
        break;
    case Kind::Framebuffer:
        if (GLEntry::glDeleteFramebuffersEXT) GLEntry::glDeleteFramebuffersEXT(1, &name);
        break;
    case Kind::Renderbuffer:
        if (GLEntry::glDeleteRenderbuffersEXT) GLEntry::glDeleteRenderbuffersEXT(1, &name);
        break;
    }
}

}  // namespace

namespace GLDeferredDeletes {

// Without a current context every OpenGL call is a no-op, and the string query answers null.
bool OnContextThread() { return glGetString(GL_VERSION) != nullptr; }

void Delete(ObjectKind kind, GLuint name) {
    if (name == 0 || !Graphics::IsReady()) return;
    if (OnContextThread()) {
        DeleteNow(kind, name);
        return;
    }
    ScopedLock lock(RenderLock);
    if (!flushAtShutdownRegistered) {
        // Registered once, at the first queued delete: ReleaseDevice fires the shutdown callbacks
        // before it releases the context the names belong to.
        Graphics::OnShutdown(Flush);
        flushAtShutdownRegistered = true;
    }
    queued.emplace_back(kind, name);
    anyQueued = true;
}

void Flush() {
    if (!anyQueued.load() || !OnContextThread()) return;
    ScopedLock lock(RenderLock);
    for (const auto& [kind, name] : queued) DeleteNow(kind, name);
    queued.clear();
    anyQueued = false;
}

}  // namespace GLDeferredDeletes
