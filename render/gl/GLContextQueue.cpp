#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "core/ScopedLock.h"
#include "render/Graphics.h"
#include "render/gl/GLExtensions.h"
#include "render/gl/GLResources.h"

namespace {

using GLContextQueue::ObjectKind;
using GLContextQueue::Step;

struct QueuedDelete {
    ObjectKind kind;
    GLuint name;
};

struct QueuedStep {
    Step step;
    void* object;
};

// Under the RenderLock.
std::vector<QueuedDelete> deletes;
std::vector<QueuedStep> steps;
uint32_t lastGeneration = 0;

std::atomic<uint32_t> liveGeneration{0};
std::atomic<bool> anyQueued{false};
// The generation whose context is current on this thread, 0 for none.
thread_local uint32_t generationHere = 0;

void DeleteNow(ObjectKind kind, GLuint name) {
    switch (kind) {
    case ObjectKind::Texture: glDeleteTextures(1, &name); break;
    case ObjectKind::Buffer:
        if (GLEntry::glDeleteBuffersARB) GLEntry::glDeleteBuffersARB(1, &name);
        break;
    case ObjectKind::Framebuffer:
        if (GLEntry::glDeleteFramebuffersEXT) GLEntry::glDeleteFramebuffersEXT(1, &name);
        break;
    case ObjectKind::Renderbuffer:
        if (GLEntry::glDeleteRenderbuffersEXT) GLEntry::glDeleteRenderbuffersEXT(1, &name);
        break;
    }
}

GLint GetInteger(GLenum state) {
    GLint value = 0;
    glGetIntegerv(state, &value);
    return value;
}

// The bindings that the steps change, read only when a step is about to run.
class SavedBindings {
public:
    SavedBindings()
        : texture2D(GetInteger(GL_TEXTURE_BINDING_2D)),
          texture3D(GLExtensions::Caps().textures3D ? GetInteger(GL_TEXTURE_BINDING_3D) : 0),
          textureCube(GLExtensions::Caps().cubeMaps ? GetInteger(GL_TEXTURE_BINDING_CUBE_MAP) : 0),
          arrayBuffer(GetInteger(GL_ARRAY_BUFFER_BINDING_ARB)),
          elementBuffer(GetInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING_ARB)) {}
    ~SavedBindings() {
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture2D));
        if (GLExtensions::Caps().textures3D) glBindTexture(GL_TEXTURE_3D, static_cast<GLuint>(texture3D));
        if (GLExtensions::Caps().cubeMaps) glBindTexture(GL_TEXTURE_CUBE_MAP, static_cast<GLuint>(textureCube));
        GLEntry::glBindBufferARB(GL_ARRAY_BUFFER_ARB, static_cast<GLuint>(arrayBuffer));
        GLEntry::glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, static_cast<GLuint>(elementBuffer));
    }
    SavedBindings(const SavedBindings&) = delete;
    SavedBindings& operator=(const SavedBindings&) = delete;

private:
    GLint texture2D, texture3D, textureCube, arrayBuffer, elementBuffer;
};

void RunSteps() {
    if (steps.empty()) return;
    SavedBindings saved;
    std::vector<QueuedStep> waiting;
    // A step may queue again (through Defer) while the list is walked: walk a moved-out copy.
    std::vector<QueuedStep> running;
    running.swap(steps);
    for (const QueuedStep& queued : running)
        if (!queued.step(queued.object)) waiting.push_back(queued);
    steps.insert(steps.end(), waiting.begin(), waiting.end());
}

}  // namespace

namespace GLContextQueue {

// The queued steps outlive a context: an object still to be made (a worker's texture or buffer) is
// made by the next context from its copy. Steps of objects of the old context find them gone and
// end there.
void ContextCreated() {
    ScopedLock lock(RenderLock);
    deletes.clear();
    anyQueued = !steps.empty();
    generationHere = ++lastGeneration;
    liveGeneration = generationHere;
}

// The old context's names die with it: nothing is left to delete.
void ContextReleased() {
    ScopedLock lock(RenderLock);
    deletes.clear();
    anyQueued = !steps.empty();
    liveGeneration = 0;
    generationHere = 0;
}

uint32_t LiveGeneration() { return liveGeneration.load(); }

bool IsLive(uint32_t generation) { return generation != 0 && generation == liveGeneration.load(); }

bool OnContextThread() { return generationHere != 0 && generationHere == liveGeneration.load(); }

void Delete(ObjectKind kind, GLuint name, uint32_t generation) {
    if (name == 0 || !IsLive(generation)) return;
    if (OnContextThread()) {
        DeleteNow(kind, name);
        return;
    }
    ScopedLock lock(RenderLock);
    if (!IsLive(generation)) return;
    deletes.push_back({kind, name});
    anyQueued = true;
}

void Defer(Step step, void* object) {
    ScopedLock lock(RenderLock);
    if (LiveGeneration() == 0) return;
    const auto same = [&](const QueuedStep& queued) { return queued.step == step && queued.object == object; };
    if (std::any_of(steps.begin(), steps.end(), same)) return;
    steps.push_back({step, object});
    anyQueued = true;
}

void Cancel(const void* object) {
    ScopedLock lock(RenderLock);
    steps.erase(std::remove_if(steps.begin(), steps.end(),
                               [object](const QueuedStep& queued) { return queued.object == object; }),
                steps.end());
}

void Run() {
    if (!anyQueued.load() || !OnContextThread()) return;
    ScopedLock lock(RenderLock);
    for (const QueuedDelete& queued : deletes) DeleteNow(queued.kind, queued.name);
    deletes.clear();
    RunSteps();
    anyQueued = !steps.empty();
}

}  // namespace GLContextQueue
