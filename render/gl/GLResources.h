#pragma once

#include <cstdint>

#include "render/gl/GLHeaders.h"

// What the OpenGL resource files share: the per-unit texture targets, and the queue that carries
// work from threads without the context to the thread that has it.

namespace Graphics {

// Texture-coordinate arrays of client units 3 to 0, then the colour, normal and vertex arrays.
void DisableVertexArrays();

}  // namespace Graphics

namespace GLTextureUnits {

// Makes unit active and binds the texture on its target; disables the target last enabled on the
// unit when it differs, enables this one and remembers it.
void BindOnUnit(uint32_t unit, GLenum target, GLuint name);
// The unit has no target enabled any more.
void Forget(uint32_t unit);

}  // namespace GLTextureUnits

// Only the thread that holds the context may call OpenGL. Worker threads create, fill and release
// textures and buffers all the same: what they cannot do here waits in this queue, and the context's
// thread runs it at the frame's start, before every bind and every creation. Every object keeps the
// generation of the context that made it: the names of a context that is gone may belong to new
// objects by now, so such objects are forgotten, never deleted. Everything here runs under the
// RenderLock.
namespace GLContextQueue {

enum class ObjectKind { Texture, Buffer, Framebuffer, Renderbuffer };
// Work on one object; false keeps it queued for the next run (the object is locked just now).
using Step = bool (*)(void* object);

// A new context was made current on the calling thread; it gets a generation of its own.
void ContextCreated();
// The context is going: its queued deletes are dropped, and no generation is live. Queued steps wait
// for the next context.
void ContextReleased();
// The generation of the live context, 0 while there is none.
uint32_t LiveGeneration();
bool IsLive(uint32_t generation);
// Whether the live context is current on the calling thread.
bool OnContextThread();

// Deletes at once on the context's thread, else queues; nothing for a name of 0 or an object of a
// context that is gone.
void Delete(ObjectKind kind, GLuint name, uint32_t generation);
// Queues step(object) for the context's thread, unless it is queued already or no context lives.
void Defer(Step step, void* object);
// The object is going: its queued steps are dropped.
void Cancel(const void* object);
// On the context's thread: the queued deletes and steps, leaving the texture and buffer bindings
// as they were. Nothing elsewhere, and next to nothing while the queue is empty.
void Run();

}  // namespace GLContextQueue
