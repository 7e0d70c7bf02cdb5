#pragma once

#include <cstdint>

#include "render/gl/GLHeaders.h"

// What the OpenGL resource files share: the per-unit texture targets and the deletes that must wait
// for the thread that owns the context.

struct TextureDeviceBlock;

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

// OpenGL calls made on a thread without the context do nothing, so a resource whose last handle is
// released on a worker thread leaves its objects here, and the context's thread deletes them at its
// next resource creation, bind, or at shutdown.
namespace GLDeferredDeletes {

enum class ObjectKind { Texture, Buffer, Framebuffer, Renderbuffer };

// Deletes at once on the context's thread, else queues; nothing without a device (the objects went
// with the context). A name of 0 is ignored.
void Delete(ObjectKind kind, GLuint name);
// On the context's thread: deletes everything queued.
void Flush();
// Whether the OpenGL context is current on the calling thread.
bool OnContextThread();

}  // namespace GLDeferredDeletes
