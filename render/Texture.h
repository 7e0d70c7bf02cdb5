#pragma once

#include <cstdint>
#include <string>

#include "render/SharedHandle.h"

// How a texture's texels are kept. AsStored exists only as a load request (keep the file's format).
enum class TextureKind : int32_t { AsStored = 1, Alpha = 2, RGB = 3, RGBA = 4, CubeMap = 5 };

// The filter for both minification and magnification; any value above Anisotropic counts as it.
enum class TextureFilter : int32_t { None = 0, Point = 1, Linear = 2, Anisotropic = 3 };

// The back end's device objects of a texture.
struct TextureDeviceBlock;

// The shared record behind Texture handles, registered while a handle refers to it.
struct TextureRecord {
    int32_t referenceCount;
    TextureKind kind;
    std::string name;                     // the file name for loaded textures, empty for created ones
    int32_t width, height;                // the image's own size, or the size asked for
    int32_t textureWidth, textureHeight;  // the device texture's top level
    int32_t depth;                        // 1 for 2D and cube textures, the slice count for volumes
    bool mipmaps;
    TextureDeviceBlock* device;  // null when the record has no device objects
};

// A handle over a shared texture record. Loading a name already loaded shares its record (names
// compare without regard to ASCII case). Loads and creations run under the RenderLock; every
// failure leaves the handle empty. Textures need nothing around a lost device: the Direct3D device
// keeps them in its managed pool, and an OpenGL context is never lost.
class Texture : public SharedHandle<Texture, TextureRecord> {
public:
    // True and nothing changes when the handle already holds the name. ".t3d" files are volume
    // lists; a colour key turns opaque black texels fully transparent.
    bool LoadFile(const std::string& name, bool colourKey, TextureKind kind, bool mipmaps, bool filtered);
    bool Load(const std::string& name, TextureKind kind, bool mipmaps, bool filtered);
    // An interface picture: colour key, kind AsStored, no mipmaps, not filtered, clamped in u and v.
    bool LoadInterface(const std::string& name);
    // An empty texture: width, height and depth powers of two; a cube map is square with depth 1.
    bool Create(int32_t width, int32_t height, TextureKind kind, int32_t depth, bool mipmaps);
    // Reads a ".t3d" list (one image per line, relative to the list's folder, up to the first empty
    // line) into a volume texture: same-size images of one colour class, a power-of-two count.
    bool LoadVolumeList(const std::string& name, bool mipmaps);
    void Unload() { Release(); }

    // Sets the texture on the stage with its filter and address modes; an empty handle, or a record
    // without a device texture, clears the stage.
    void Bind(uint32_t stage) const;
    void SetAddressMode(bool wrapU, bool wrapV, bool wrapW);  // true wraps, false clamps
    void SetFilter(TextureFilter filter);

    std::string GetName() const { return record ? record->name : std::string(); }
    int32_t Width() const { return record ? record->width : 0; }
    int32_t Height() const { return record ? record->height : 0; }
    int32_t Depth() const { return record ? record->depth : 0; }
    bool HasNoDeviceObject() const;

    // The registered record of a non-empty name, compared without regard to ASCII case; null when
    // none. Callers hold the RenderLock.
    static TextureRecord* Find(const std::string& name);
    // Frees the record's device objects (the last reference is going).
    static void ReleaseDeviceObject(TextureRecord& record);

private:
    // The back end's load of one image file into a new record named after it.
    bool LoadImageFile(const std::string& name, bool colourKey, TextureKind kind, bool mipmaps, bool filtered);
};

namespace Graphics {

// No texture on the stage.
void UnbindTexture(uint32_t stage);

}  // namespace Graphics
