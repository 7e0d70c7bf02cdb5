#include <cstring>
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
// textures, six faces in a row for a cube.
struct TextureDeviceBlock {
    GLuint name = 0;
    std::vector<unsigned char> copy;
    GLenum target = GL_TEXTURE_2D;
    GLint internalFormat = GL_RGBA;
    GLenum sourceFormat = GL_BGRA;
};

namespace {

constexpr uint32_t RememberedUnits = 8;
GLenum unitTargets[RememberedUnits] = {};  // the target last enabled on each unit, 0 for none

int32_t BytesPerTexel(TextureKind kind) { return kind == TextureKind::Alpha ? 1 : 4; }

void AllocateLevel0(const TextureDeviceBlock& block, int32_t width, int32_t height, int32_t depth) {
    if (block.target == GL_TEXTURE_3D) {
        GLEntry::glTexImage3DEXT(GL_TEXTURE_3D, 0, static_cast<GLenum>(block.internalFormat), width, height, depth, 0,
                                 block.sourceFormat, GL_UNSIGNED_BYTE, nullptr);
    } else if (block.target == GL_TEXTURE_CUBE_MAP) {
        for (GLenum face = 0; face < 6; ++face)
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                         nullptr);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, block.internalFormat, width, height, 0, block.sourceFormat, GL_UNSIGNED_BYTE,
                     nullptr);
    }
}

// The image's texels for a texture of kind: 4-byte words as decoded, or for alpha textures the index
// plane (for a grey picture every channel holds the level, so the low byte stands in without one).
void CopyImage(const Image& image, TextureKind kind, bool colourKey, unsigned char* target) {
    const std::vector<uint32_t>& pixels = image.Pixels();
    if (kind == TextureKind::Alpha) {
        for (std::size_t i = 0; i < pixels.size(); ++i)
            target[i] = image.Indices().empty() ? static_cast<unsigned char>(pixels[i]) : image.Indices()[i];
        return;
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t texel = colourKey && pixels[i] == 0xFF000000u ? 0u : pixels[i];
        std::memcpy(target + i * 4, &texel, 4);
    }
}

}  // namespace

namespace GLTextureUnits {

void BindOnUnit(uint32_t unit, GLenum target, GLuint name) {
    GLDeferredDeletes::Flush();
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
    if (Graphics::IsReady() && GLDeferredDeletes::OnContextThread()) Graphics::UnbindTexture(0);
    GLDeferredDeletes::Delete(GLDeferredDeletes::ObjectKind::Texture, released.device->name);
    delete released.device;
    released.device = nullptr;
}

bool Texture::HasNoDeviceObject() const { return record && (!record->device || record->device->name == 0); }

bool Texture::Create(int32_t width, int32_t height, TextureKind kind, int32_t depth, bool mipmaps) {
    Release();
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height) || !IsPowerOfTwo(depth)) return false;
    if (kind < TextureKind::Alpha || kind > TextureKind::CubeMap) return false;
    const GLCapabilities& caps = GLExtensions::Caps();
    const bool cube = kind == TextureKind::CubeMap;
    if (cube && (!caps.cubeMaps || depth != 1 || width != height)) return false;
    if (depth > 1 && !caps.textures3D) return false;

    ScopedLock lock(RenderLock);
    GLDeferredDeletes::Flush();
    Graphics::ClearErrors();
    auto block = std::make_unique<TextureDeviceBlock>();
    glGenTextures(1, &block->name);
    if (block->name == 0) return false;
    block->target = cube ? GL_TEXTURE_CUBE_MAP : depth > 1 ? GL_TEXTURE_3D : GL_TEXTURE_2D;
    block->internalFormat = kind == TextureKind::Alpha ? GL_ALPHA : kind == TextureKind::RGB ? GL_RGB : GL_RGBA;
    block->sourceFormat = kind == TextureKind::Alpha ? GL_ALPHA : GL_BGRA;
    glBindTexture(block->target, block->name);

    const bool generated = caps.generateMipmap && mipmaps && depth == 1 && !cube;
    if (caps.generateMipmap) glTexParameteri(block->target, GL_GENERATE_MIPMAP_SGIS, generated ? GL_TRUE : GL_FALSE);
    AllocateLevel0(*block, width, height, depth);
    glTexParameteri(block->target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(block->target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    Graphics::CheckErrors("GL tex creation stuff:\n", false);

    const std::size_t faceBytes = static_cast<std::size_t>(width) * height * depth * BytesPerTexel(kind);
    block->copy.assign(((cube ? faceBytes * 6 : faceBytes) + 3) / 4 * 4, 0);

    TextureRecord& created = NewRecord();
    created.kind = kind;
    created.width = created.textureWidth = width;
    created.height = created.textureHeight = height;
    created.depth = depth;
    created.mipmaps = generated;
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
    {
        TextureLock upload(*this, false, true);
        void* data = nullptr;
        int32_t rowPitch = 0, slicePitch = 0, bits = 0, width = 0, height = 0, depth = 0;
        if (upload.GetInfo(data, rowPitch, slicePitch, bits, width, height, depth))
            CopyImage(image, kind, colourKey, static_cast<unsigned char*>(data));
    }
    if (Graphics::CheckErrors("Error loading image to texture:\n", false)) {
        Release();
        return false;
    }
    record->name = name;
    return true;
}

void Texture::Bind(uint32_t stage) const {
    if (!record || !record->device || record->device->name == 0) {
        Graphics::UnbindTexture(stage);
        return;
    }
    GLTextureUnits::BindOnUnit(stage, record->device->target, record->device->name);
}

void Texture::SetAddressMode(bool wrapU, bool wrapV, bool wrapW) {
    if (!record || !record->device) return;
    const TextureDeviceBlock& block = *record->device;
    glBindTexture(block.target, block.name);
    glTexParameteri(block.target, GL_TEXTURE_WRAP_S, wrapU ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(block.target, GL_TEXTURE_WRAP_T, wrapV ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    if (block.target == GL_TEXTURE_3D)
        glTexParameteri(block.target, GL_TEXTURE_WRAP_R, wrapW ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

void Texture::SetFilter(TextureFilter filter) {
    if (!record || !record->device) return;
    const TextureDeviceBlock& block = *record->device;
    const bool linear = filter != TextureFilter::None && filter != TextureFilter::Point;
    GLint minification = linear ? GL_LINEAR : GL_NEAREST;
    if (record->mipmaps) minification = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    glBindTexture(block.target, block.name);
    glTexParameteri(block.target, GL_TEXTURE_MIN_FILTER, minification);
    glTexParameteri(block.target, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
}

void TextureLock::LockDevice(bool, bool write) {
    ScopedLock lock(RenderLock);
    const TextureRecord* locked = texture.GetRecord();
    if (!locked || !locked->device) return;
    const int32_t bytes = BytesPerTexel(locked->kind);
    data = locked->device->copy.data();
    rowPitch = facePitch = locked->textureWidth * bytes;
    slicePitch = rowPitch * locked->textureHeight;
    bitsPerTexel = bytes * 8;
    writing = write;
    if (locked->kind == TextureKind::CubeMap)
        for (int32_t face = 0; face < FaceCount; ++face) faceData[face] = data + face * slicePitch;
}

void TextureLock::UnlockDevice() {
    ScopedLock lock(RenderLock);
    const TextureRecord* locked = texture.GetRecord();
    if (writing && data && locked && locked->device && locked->device->name != 0) {
        const TextureDeviceBlock& block = *locked->device;
        const int32_t width = locked->textureWidth, height = locked->textureHeight;
        glBindTexture(block.target, block.name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (block.target == GL_TEXTURE_CUBE_MAP) {
            for (int32_t face = 0; face < FaceCount; ++face)
                if (faceMarked[face])
                    glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, block.internalFormat, width, height, 0,
                                 block.sourceFormat, GL_UNSIGNED_BYTE, faceData[face]);
        } else if (block.target == GL_TEXTURE_3D) {
            GLEntry::glTexImage3DEXT(GL_TEXTURE_3D, 0, static_cast<GLenum>(block.internalFormat), width, height,
                                     locked->depth, 0, block.sourceFormat, GL_UNSIGNED_BYTE, data);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, block.internalFormat, width, height, 0, block.sourceFormat, GL_UNSIGNED_BYTE,
                         data);
        }
    }
    data = nullptr;
}
