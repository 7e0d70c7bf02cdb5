#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "core/ScopedLock.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/TextureLock.h"
#include "render/TexturePowers.h"
#include "render/gl/GLExtensions.h"
#include "render/gl/GLPrivate.h"
#include "render/gl/GLResources.h"

// The texture's OpenGL object and the CPU copy of its level 0, which locks expose and a writing
// lock uploads: 4 bytes per texel (B, G, R, A in memory, the 0xAARRGGBB word) or 1 for alpha
// textures, six faces in a row for a cube. A texture made or filled on a thread without the context
// keeps the work in the block until the context's thread does it.
struct TextureDeviceBlock {
    GLuint name = 0;
    uint32_t generation = 0;     // of the context that made the object; 0 while it is to be made
    std::vector<uint32_t> copy;  // in whole words; empty (all zero) until a lock or an upload needs it
    std::size_t copyBytes = 0;   // a multiple of 4
    GLenum target = GL_TEXTURE_2D;
    GLint internalFormat = GL_RGBA;
    GLenum sourceFormat = GL_BGRA;
    int32_t width = 0, height = 0, depth = 1;
    bool generatedMipmaps = false;
    GLint wrapS = GL_REPEAT, wrapT = GL_REPEAT, wrapR = GL_REPEAT;
    GLint minification = GL_LINEAR, magnification = GL_LINEAR;
    bool uploadWanted = false;  // the copy (all of it; for a cube the faces below) is newer
    bool uploaded = false;      // level 0 has been written at least once
    bool faceWanted[6] = {};
    int32_t openLocks = 0;  // nothing is uploaded from the copy while a lock may write it
};

namespace {

constexpr uint32_t RememberedUnits = 8;
GLenum unitTargets[RememberedUnits] = {};  // the target last enabled on each unit, 0 for none

int32_t BytesPerTexel(TextureKind kind) { return kind == TextureKind::Alpha ? 1 : 4; }

bool HasObject(const TextureDeviceBlock& block) { return block.name != 0 && GLContextQueue::IsLive(block.generation); }

void AllocateLevels(const TextureDeviceBlock& block) {
    if (block.target == GL_TEXTURE_3D) {
        GLEntry::glTexImage3DEXT(GL_TEXTURE_3D, 0, static_cast<GLenum>(block.internalFormat), block.width, block.height,
                                 block.depth, 0, block.sourceFormat, GL_UNSIGNED_BYTE, nullptr);
    } else if (block.target == GL_TEXTURE_CUBE_MAP) {
        for (GLenum face = 0; face < 6; ++face)
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA, block.width, block.height, 0, GL_BGRA,
                         GL_UNSIGNED_BYTE, nullptr);
    } else {
        for (GLint level = 0, width = block.width, height = block.height;; ++level) {
            glTexImage2D(GL_TEXTURE_2D, level, block.internalFormat, width, height, 0, block.sourceFormat,
                         GL_UNSIGNED_BYTE, nullptr);
            if (!block.generatedMipmaps || (width == 1 && height == 1)) break;
            width = std::max(width / 2, 1);
            height = std::max(height / 2, 1);
        }
    }
}

void ApplyParameters(const TextureDeviceBlock& block) {
    glBindTexture(block.target, block.name);
    glTexParameteri(block.target, GL_TEXTURE_WRAP_S, block.wrapS);
    glTexParameteri(block.target, GL_TEXTURE_WRAP_T, block.wrapT);
    if (block.target == GL_TEXTURE_3D) glTexParameteri(block.target, GL_TEXTURE_WRAP_R, block.wrapR);
    glTexParameteri(block.target, GL_TEXTURE_MIN_FILTER, block.minification);
    glTexParameteri(block.target, GL_TEXTURE_MAG_FILTER, block.magnification);
}

// On the context's thread: the object with its levels allocated; the name stays 0 when refused.
// The levels below level 0 get their texels from the first upload (see MakeLevels).
void MakeObject(TextureDeviceBlock& block) {
    Graphics::ClearErrors();
    block.generation = GLContextQueue::LiveGeneration();
    glGenTextures(1, &block.name);
    if (block.name == 0) return;
    glBindTexture(block.target, block.name);
    AllocateLevels(block);
    ApplyParameters(block);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    Graphics::CheckErrors("GL tex creation stuff:\n", false);
}

// A texture loaded from a picture fills its copy at once; one only created has zeros made when a
// lock or an upload first needs them.
unsigned char* CopyData(TextureDeviceBlock& block) {
    if (block.copy.empty()) block.copy.resize(block.copyBytes / 4);
    return reinterpret_cast<unsigned char*>(block.copy.data());
}

// The level below one of width by height texels: each texel averages its two by two block, the two
// pairs of each row first and then their two results, rounding halves up, as llvmpipe's own mipmap
// generation does (the pictures stay the same, without the driver drawing every level).
void HalveLevel(const unsigned char* source, int32_t width, int32_t height, int32_t bytesPerTexel,
                std::vector<unsigned char>& target) {
    const int32_t halfWidth = std::max(width / 2, 1), halfHeight = std::max(height / 2, 1);
    const std::size_t pitch = static_cast<std::size_t>(width) * bytesPerTexel;
    const std::size_t right = width > 1 ? bytesPerTexel : 0, below = height > 1 ? pitch : 0;
    target.resize(static_cast<std::size_t>(halfWidth) * halfHeight * bytesPerTexel);
    unsigned char* out = target.data();
    for (int32_t y = 0; y < halfHeight; ++y) {
        const unsigned char* row = source + (height > 1 ? 2 * y : 0) * pitch;
        for (int32_t x = 0; x < halfWidth; ++x) {
            const unsigned char* texel = row + (width > 1 ? 2 * x : 0) * bytesPerTexel;
            for (int32_t c = 0; c < bytesPerTexel; ++c) {
                const int top = (texel[c] + texel[c + right] + 1) >> 1;
                const int bottom = (texel[c + below] + texel[c + below + right] + 1) >> 1;
                *out++ = static_cast<unsigned char>((top + bottom + 1) >> 1);
            }
        }
    }
}

// Every level below level 0 of a 2D texture, each made from the one above.
void UploadLevelsBelow(const TextureDeviceBlock& block, const unsigned char* level0) {
    const int32_t bytesPerTexel = block.sourceFormat == GL_ALPHA ? 1 : 4;
    std::vector<unsigned char> above, below;
    const unsigned char* source = level0;
    for (GLint level = 1, width = block.width, height = block.height; width > 1 || height > 1; ++level) {
        HalveLevel(source, width, height, bytesPerTexel, below);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height, block.sourceFormat, GL_UNSIGNED_BYTE, below.data());
        above.swap(below);
        source = above.data();
    }
}

// 2D images and cube faces go into the storage made with the object: a new allocation costs far
// more than the copy on some drivers (llvmpipe: about fifty times for a 1024 by 1024 texture).
void Upload(TextureDeviceBlock& block) {
    glBindTexture(block.target, block.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const unsigned char* data = CopyData(block);
    if (block.target == GL_TEXTURE_CUBE_MAP) {
        const std::size_t facePitch = static_cast<std::size_t>(block.width) * block.height * 4;
        for (int32_t face = 0; face < 6; ++face)
            if (block.faceWanted[face])
                glTexSubImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0, 0, 0, block.width,
                                block.height, block.sourceFormat, GL_UNSIGNED_BYTE, data + face * facePitch);
    } else if (block.target == GL_TEXTURE_3D) {
        GLEntry::glTexImage3DEXT(GL_TEXTURE_3D, 0, static_cast<GLenum>(block.internalFormat), block.width, block.height,
                                 block.depth, 0, block.sourceFormat, GL_UNSIGNED_BYTE, data);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, block.width, block.height, block.sourceFormat, GL_UNSIGNED_BYTE, data);
        if (block.generatedMipmaps) UploadLevelsBelow(block, data);
    }
    block.uploadWanted = false;
    block.uploaded = true;
    std::fill(std::begin(block.faceWanted), std::end(block.faceWanted), false);
}

// On the context's thread, under the RenderLock: everything the block waits for. The upload waits
// while a lock is open, as the copy may be half written.
bool CatchUp(void* object) {
    auto& block = *static_cast<TextureDeviceBlock*>(object);
    if (block.generation == 0) MakeObject(block);
    if (!HasObject(block)) return true;
    ApplyParameters(block);
    if (!block.uploadWanted) return true;
    if (block.openLocks > 0) return false;
    Upload(block);
    return true;
}

// Queued for a texture with generated mipmaps: one that no upload has reached by the context
// thread's next run uploads its empty copy, so that every level is there as the allocation alone
// would have made them. A loaded texture has had its upload by then.
bool MakeLevels(void* object) {
    auto& block = *static_cast<TextureDeviceBlock*>(object);
    if (!HasObject(block) || block.uploaded) return true;
    if (block.openLocks > 0) return false;
    Upload(block);
    return true;
}

// The block's work now on the context's thread, else at the context thread's next run.
void CatchUpOrDefer(TextureDeviceBlock& block) {
    if (GLContextQueue::OnContextThread() && CatchUp(&block)) return;
    GLContextQueue::Defer(CatchUp, &block);
}

// The copy of a new 2D texture from the image's texels: the decoded 4-byte words themselves, taken
// from the image without a second buffer, or for alpha textures the index plane (for a grey picture
// every channel holds the level, so the low byte stands in without one).
void CopyImage(Image& image, TextureKind kind, bool colourKey, TextureDeviceBlock& block) {
    if (kind == TextureKind::Alpha) {
        const std::vector<uint32_t>& pixels = image.Pixels();
        unsigned char* target = CopyData(block);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            target[i] = image.Indices().empty() ? static_cast<unsigned char>(pixels[i]) : image.Indices()[i];
        return;
    }
    block.copy = image.TakePixels();
    if (!colourKey) return;
    for (uint32_t& texel : block.copy)
        if (texel == 0xFF000000u) texel = 0;
}

}  // namespace

namespace GLTextureUnits {

void BindOnUnit(uint32_t unit, GLenum target, GLuint name) {
    if (GLEntry::glActiveTextureARB) GLEntry::glActiveTextureARB(GL_TEXTURE0 + unit);
    glBindTexture(target, name);
    const GLenum previous = unit < RememberedUnits ? unitTargets[unit] : 0;
    if (previous != 0 && previous != target) glDisable(previous);
    glEnable(target);
    if (unit < RememberedUnits) unitTargets[unit] = target;
}

void Forget(uint32_t unit) {
    if (unit < RememberedUnits) unitTargets[unit] = 0;
}

}  // namespace GLTextureUnits

namespace Graphics {

void UnbindTexture(uint32_t stage) {
    if (GLEntry::glActiveTextureARB) GLEntry::glActiveTextureARB(GL_TEXTURE0 + stage);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    if (GLExtensions::Caps().textures3D) {
        glBindTexture(GL_TEXTURE_3D, 0);
        glDisable(GL_TEXTURE_3D);
    }
    if (GLExtensions::Caps().cubeMaps) {
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
        glDisable(GL_TEXTURE_CUBE_MAP);
    }
    GLTextureUnits::Forget(stage);
}

}  // namespace Graphics

void Texture::ReleaseDeviceObject(TextureRecord& released) {
    if (!released.device) return;
    TextureDeviceBlock* const block = released.device;
    GLContextQueue::Cancel(block);
    if (GLContextQueue::OnContextThread()) Graphics::UnbindTexture(0);
    GLContextQueue::Delete(GLContextQueue::ObjectKind::Texture, block->name, block->generation);
    delete block;
    released.device = nullptr;
}

// A texture made on a thread without the context counts as having its object, which is on its way.
bool Texture::HasNoDeviceObject() const {
    if (!record) return false;
    const TextureDeviceBlock* block = record->device;
    return !block || (block->generation != 0 && !HasObject(*block));
}

bool Texture::Create(int32_t width, int32_t height, TextureKind kind, int32_t depth, bool mipmaps) {
    Release();
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height) || !IsPowerOfTwo(depth)) return false;
    if (kind < TextureKind::Alpha || kind > TextureKind::CubeMap) return false;

    ScopedLock lock(RenderLock);
    if (GLContextQueue::LiveGeneration() == 0) return false;
    const GLCapabilities& caps = GLExtensions::Caps();
    const bool cube = kind == TextureKind::CubeMap;
    if (cube && (!caps.cubeMaps || depth != 1 || width != height)) return false;
    if (depth > 1 && !caps.textures3D) return false;

    auto block = std::make_unique<TextureDeviceBlock>();
    block->target = cube ? GL_TEXTURE_CUBE_MAP : depth > 1 ? GL_TEXTURE_3D : GL_TEXTURE_2D;
    block->internalFormat = kind == TextureKind::Alpha ? GL_ALPHA : kind == TextureKind::RGB ? GL_RGB : GL_RGBA;
    block->sourceFormat = kind == TextureKind::Alpha ? GL_ALPHA : GL_BGRA;
    block->width = width;
    block->height = height;
    block->depth = depth;
    block->generatedMipmaps = caps.generateMipmap && mipmaps && depth == 1 && !cube;
    const std::size_t faceBytes = static_cast<std::size_t>(width) * height * depth * BytesPerTexel(kind);
    block->copyBytes = ((cube ? faceBytes * 6 : faceBytes) + 3) / 4 * 4;
    if (GLContextQueue::OnContextThread()) {
        GLContextQueue::Run();
        MakeObject(*block);
        if (block->name == 0) return false;
    } else {
        GLContextQueue::Defer(CatchUp, block.get());
    }
    if (block->generatedMipmaps) GLContextQueue::Defer(MakeLevels, block.get());

    TextureRecord& created = NewRecord();
    created.kind = kind;
    created.width = created.textureWidth = width;
    created.height = created.textureHeight = height;
    created.depth = depth;
    created.mipmaps = block->generatedMipmaps;
    created.device = block.release();
    SetAddressMode(true, true, true);
    SetFilter(TextureFilter::Linear);
    return true;
}

bool Texture::LoadImageFile(const std::string& name, bool colourKey, TextureKind, bool mipmaps, bool) {
    Image image;
    if (!image.LoadFile(name) || !IsPowerOfTwo(image.Width()) || !IsPowerOfTwo(image.Height())) return false;
    // The texture's kind follows the picture; a colour key needs an alpha channel.
    TextureKind kind = TextureKind::RGBA;
    if (image.Channels() == 3 && !colourKey) kind = TextureKind::RGB;
    if (image.Channels() == 1) kind = TextureKind::Alpha;

    ScopedLock lock(RenderLock);
    if (!Create(image.Width(), image.Height(), kind, 1, mipmaps)) return false;
    TextureDeviceBlock& block = *record->device;
    CopyImage(image, kind, colourKey, block);
    block.uploadWanted = true;
    CatchUpOrDefer(block);
    if (Graphics::CheckErrors("Error loading image to texture:\n", false)) {
        Release();
        return false;
    }
    record->name = name;
    return true;
}

void Texture::Bind(uint32_t stage) const {
    GLContextQueue::Run();
    if (!record || !record->device || !HasObject(*record->device)) {
        Graphics::UnbindTexture(stage);
        return;
    }
    GLTextureUnits::BindOnUnit(stage, record->device->target, record->device->name);
}

void Texture::SetAddressMode(bool wrapU, bool wrapV, bool wrapW) {
    if (!record || !record->device) return;
    ScopedLock lock(RenderLock);
    TextureDeviceBlock& block = *record->device;
    block.wrapS = wrapU ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    block.wrapT = wrapV ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    block.wrapR = wrapW ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    CatchUpOrDefer(block);
}

void Texture::SetFilter(TextureFilter filter) {
    if (!record || !record->device) return;
    ScopedLock lock(RenderLock);
    TextureDeviceBlock& block = *record->device;
    const bool linear = filter != TextureFilter::None && filter != TextureFilter::Point;
    block.minification = linear ? GL_LINEAR : GL_NEAREST;
    if (record->mipmaps) block.minification = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    block.magnification = linear ? GL_LINEAR : GL_NEAREST;
    CatchUpOrDefer(block);
}

void TextureLock::LockDevice(bool, bool write) {
    ScopedLock lock(RenderLock);
    const TextureRecord* locked = texture.GetRecord();
    if (!locked || !locked->device) return;
    TextureDeviceBlock& block = *locked->device;
    const int32_t bytes = BytesPerTexel(locked->kind);
    data = CopyData(block);
    rowPitch = facePitch = locked->textureWidth * bytes;
    slicePitch = rowPitch * locked->textureHeight;
    bitsPerTexel = bytes * 8;
    writing = write;
    ++block.openLocks;
    if (locked->kind == TextureKind::CubeMap)
        for (int32_t face = 0; face < FaceCount; ++face) faceData[face] = data + face * slicePitch;
}

// A writing lock uploads the copy: at once on the context's thread, else at its next run.
void TextureLock::UnlockDevice() {
    ScopedLock lock(RenderLock);
    const TextureRecord* locked = texture.GetRecord();
    if (data && locked && locked->device) {
        TextureDeviceBlock& block = *locked->device;
        --block.openLocks;
        if (writing) {
            block.uploadWanted = true;
            for (int32_t face = 0; face < FaceCount; ++face) block.faceWanted[face] |= faceMarked[face];
            CatchUpOrDefer(block);
        }
    }
    data = nullptr;
}
