/*
 * Draws into textures through framebuffer objects. Create builds a colour texture, a depth
 * renderbuffer and the framebuffer that joins them, and stamps the block with the live context's
 * generation; Begin and BindTexture test that stamp before they use the names. Begin redirects
 * drawing to the target and End returns it to the context's default framebuffer. Between the two
 * the block's inUse flag keeps the texture from being bound as a source. Begin and End also set
 * the target height and the mirrored winding, on which later viewport and cull calls depend.
 */
#include <memory>

#include "core/ScopedLock.h"
#include "render/Graphics.h"
#include "render/RenderStateRecord.h"
#include "render/RenderTexture.h"
#include "render/Texture.h"
#include "render/gl/GLContext.h"
#include "render/gl/GLExtensions.h"
#include "render/gl/GLPrivate.h"
#include "render/gl/GLResources.h"

// A frame-buffer object with its colour texture and depth renderbuffer.
struct RenderTextureDeviceBlock {
    GLuint framebuffer = 0;
    GLuint texture = 0;
    // Keeps its name until the release even when no depth format could be attached and the target
    // works without depth.
    GLuint depth = 0;
    uint32_t generation = 0;  // of the context that made the objects
    GLenum target = GL_TEXTURE_2D;
    bool inUse = false;  // between Begin and End
};

namespace {

// The faces' orientations of the OpenGL cube map. Every one is a reflection, which is why a cube
// target is drawn with the winding mirror on.
constexpr RenderTargets::CubeFaceAxes FaceAxes[RenderTexture::FaceCount] = {
    {{1, 0, 0}, {0, 1, 0}, true, false},  {{-1, 0, 0}, {0, -1, 0}, true, true}, {{0, 1, 0}, {0, 0, 1}, true, true},
    {{0, -1, 0}, {0, 0, -1}, true, true}, {{0, 0, -1}, {0, 1, 0}, true, false}, {{0, 0, 1}, {0, 1, 0}, true, false},
};

// Create, Begin and End return early on this, as they call the EXT entry points with no null test
// of their own.
bool FramebuffersAvailable() { return GLExtensions::Caps().framebufferObjects; }

bool HasObjects(const RenderTextureRecord* record) {
    return record && record->device && GLContextQueue::IsLive(record->device->generation);
}

// The binds that follow in Create and Begin then land on unit 0, whichever unit was active before.
void SelectUnitZero() {
    if (GLEntry::glActiveTextureARB) GLEntry::glActiveTextureARB(GL_TEXTURE0);
}

void AllocateColour(const RenderTextureDeviceBlock& block, int32_t width, int32_t height) {
    if (block.target == GL_TEXTURE_CUBE_MAP) {
        // The six face targets are consecutive values, so adding the index to the positive X one
        // reaches each. Null data allocates the storage and leaves its texels undefined.
        for (GLenum face = 0; face < RenderTexture::FaceCount; ++face)
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, width, height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    }
    // Only level 0 exists. The default minification filter reads mipmaps and would leave the
    // texture incomplete, so a filter without them has to be set.
    glTexParameteri(block.target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(block.target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

bool IsComplete() { return GLEntry::glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT; }

// A 24-bit depth buffer, else 16 bits, else none.
bool AttachDepth(GLuint depth, int32_t width, int32_t height) {
    // Works on the bound framebuffer and the bound renderbuffer; depth must be the name of the
    // latter. Each format is judged by the completeness of the whole framebuffer, since a driver
    // may accept the storage and still refuse the combination.
    for (GLenum format : {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT16}) {
        GLEntry::glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, format, width, height);
        GLEntry::glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, depth);
        if (IsComplete()) return true;
        Graphics::CheckErrors("RenderTexture Create failure:\n", false);
    }
    // Renderbuffer 0 detaches the refused depth buffer, so the last test judges the colour texture
    // alone. True here means a usable target without depth.
    GLEntry::glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, 0);
    return IsComplete();
}

}  // namespace

// Works from any thread: Delete queues the names where the context is not current and drops them
// if their context is gone. It takes names and generation by value, so the block can be freed
// straight after.
void RenderTexture::ReleaseDeviceObject(RenderTextureRecord& released) {
    if (!released.device) return;
    using Kind = GLContextQueue::ObjectKind;
    const RenderTextureDeviceBlock& block = *released.device;
    GLContextQueue::Delete(Kind::Framebuffer, block.framebuffer, block.generation);
    GLContextQueue::Delete(Kind::Renderbuffer, block.depth, block.generation);
    GLContextQueue::Delete(Kind::Texture, block.texture, block.generation);
    delete released.device;
    released.device = nullptr;
}

// Render textures are made and drawn into by the thread that draws, which holds the context.
bool RenderTexture::Create(int32_t width, int32_t height, bool cube) {
    // These refusals come before Release and leave an existing target as it was; a bad size is
    // found after it and leaves none.
    if (!FramebuffersAvailable() || !GLContextQueue::OnContextThread()) return false;
    Release();
    if (width <= 0 || height <= 0 || (cube && width != height)) return false;
    ScopedLock lock(RenderLock);
    GLContextQueue::Run();
    SelectUnitZero();
    RenderTextureRecord& created = NewRecord();
    created.width = width;
    created.height = height;
    created.cube = cube;
    created.device = new RenderTextureDeviceBlock;
    RenderTextureDeviceBlock& block = *created.device;
    block.target = cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    block.generation = GLContextQueue::LiveGeneration();
    // Errors left by earlier calls would otherwise be reported as this creation's.
    Graphics::ClearErrors();

    GLEntry::glGenFramebuffersEXT(1, &block.framebuffer);
    glGenTextures(1, &block.texture);
    GLEntry::glGenRenderbuffersEXT(1, &block.depth);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (GLExtensions::Caps().cubeMaps) glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    glBindTexture(block.target, block.texture);
    AllocateColour(block, width, height);
    glBindTexture(block.target, 0);
    GLEntry::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, block.framebuffer);
    // A cube gets its positive X face here just so that completeness can be tested; Begin attaches
    // the face to be drawn.
    GLEntry::glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT,
                                       cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X : GL_TEXTURE_2D, block.texture, 0);
    GLEntry::glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, block.depth);
    const bool complete = AttachDepth(block.depth, width, height);
    // Done on failure too, so that later drawing does not go into the rejected framebuffer.
    GLEntry::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, GLContext::DefaultFramebuffer());
    Graphics::CheckErrors(complete ? "RenderTexture Create:\n" : "RenderTexture Create failure:\n", false);
    if (!complete) Release();
    return complete;
}

bool RenderTexture::Begin(bool setProjection, float nearPlane, float farPlane, const Viewport* viewport, int32_t face) {
    if (!FramebuffersAvailable() || !HasObjects(record)) return false;
    RenderTextureDeviceBlock& block = *record->device;
    if (record->cube) Graphics::SetMirrored(true);
    // A second Begin without an End keeps the framebuffer bound. For a cube it then only swaps the
    // attached face, so the faces can be drawn one after another.
    if (!block.inUse) {
        SelectUnitZero();
        // Takes the target's texture off unit 0, as sampling a texture while drawing into it gives
        // undefined results.
        glBindTexture(block.target, 0);
        GLEntry::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, block.framebuffer);
    }
    if (record->cube)
        GLEntry::glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT,
                                           GL_TEXTURE_CUBE_MAP_POSITIVE_X + RenderTargets::DeviceFace(face),
                                           block.texture, 0);
    // The rectangle given counts the target's own rows, bottom up; later viewports are flipped
    // against the target's height.
    const Viewport rectangle = viewport ? *viewport : Viewport{0, 0, record->width, record->height};
    // Set directly, because Graphics::SetViewport would flip the rows: in a target 256 high, y 0
    // with height 64 starts at row 0 here, but at 256 - 0 - 64 = 192 there.
    glViewport(rectangle.x, rectangle.y, rectangle.width, rectangle.height);
    Graphics::States().viewport = rectangle;
    Graphics::SetTargetHeight(record->height);
    if (setProjection) RenderTargets::SetTargetProjection(record->cube, rectangle, nearPlane, farPlane);
    block.inUse = true;
    return true;
}

// The default framebuffer comes back even if the record was released since Begin. Target height 0
// makes later viewports count against the window again; End itself sets no viewport.
void RenderTexture::End() {
    if (!FramebuffersAvailable()) return;
    GLEntry::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, GLContext::DefaultFramebuffer());
    if (record && record->device) record->device->inUse = false;
    Graphics::SetTargetHeight(0);
    Graphics::SetMirrored(false);
}

void RenderTexture::BindTexture(uint32_t stage) const {
    if (!FramebuffersAvailable()) return;
    if (!HasObjects(record)) {
        Graphics::UnbindTexture(stage);
        return;
    }
    // The texture is the current drawing target, so the stage keeps whatever it had bound.
    if (record->device->inUse) return;
    GLContextQueue::Run();
    GLTextureUnits::BindOnUnit(stage, record->device->target, record->device->texture);
}

Matrix4 RenderTexture::CubeFaceView(int32_t face, Vec3 position) {
    return RenderTargets::FaceView(FaceAxes, face, position);
}
