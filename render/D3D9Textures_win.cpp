/*
 * Creates, loads, binds and releases textures through Direct3D 9 and D3DX. Create and
 * LoadImageFile make the native object first and only then a new TextureRecord, whose device block
 * owns that object through its 2D, volume or cube pointer. SetAddressMode and SetFilter just store
 * values in the block; Bind sends them to the device along with the texture. The objects live in
 * the managed pool, so Direct3D keeps a system memory copy and they survive a device reset.
 */
#include <d3dx9tex.h>

#include <cctype>
#include <iterator>
#include <memory>

#include "core/ScopedLock.h"
#include "render/D3D9Resources.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/TexturePowers.h"

namespace {

// Indexed by TextureFilter; any larger value counts as Anisotropic.
constexpr D3DTEXTUREFILTERTYPE Filters[] = {D3DTEXF_NONE, D3DTEXF_POINT, D3DTEXF_LINEAR, D3DTEXF_ANISOTROPIC};

D3DTEXTUREFILTERTYPE ToNativeFilter(TextureFilter filter) {
    const auto index = static_cast<size_t>(filter);
    return index < std::size(Filters) ? Filters[index] : D3DTEXF_ANISOTROPIC;
}

// The length test counts the dot, so only names with exactly three characters after the last dot
// reach the comparison: "a.DDS" matches, "a.dds2" does not.
bool IsDdsFile(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.size() - dot != 4) return false;
    std::string extension = name.substr(dot + 1);
    // tolower is undefined for negative values, which a plain char can hold, hence the cast
    // through unsigned char.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "dds";
}

// Asks the adapter whether textures of this format work under the current display mode.
// LoadImageFile hands it to FormatForKind as the test for a format.
bool OfferedAsTexture(TexelFormat format) {
    IDirect3DDevice9* device = Graphics::GetDevice();
    IDirect3D9* platform = nullptr;
    if (!device || FAILED(device->GetDirect3D(&platform))) return false;
    D3DDISPLAYMODE mode{};
    device->GetDisplayMode(0, &mode);
    const bool offered = SUCCEEDED(platform->CheckDeviceFormat(
        Graphics::GetSetup()->adapter, D3DDEVTYPE_HAL, mode.Format, 0, D3DRTYPE_TEXTURE, D3D9::ToNative(format)));
    // GetDirect3D added a reference, which has to be dropped before returning.
    platform->Release();
    return offered;
}

void ReleaseTextures(TextureDeviceBlock& block) {
    D3D9::ReleaseObject(block.texture2D);
    D3D9::ReleaseObject(block.volume);
    D3D9::ReleaseObject(block.cube);
}

// D3DX may settle on another size or format than the one requested, so the real values are read
// back from level 0.
D3DFORMAT TopLevelFormat(IDirect3DTexture9* texture, int32_t& width, int32_t& height) {
    D3DSURFACE_DESC description{};
    texture->GetLevelDesc(0, &description);
    width = static_cast<int32_t>(description.Width);
    height = static_cast<int32_t>(description.Height);
    return description.Format;
}

}  // namespace

namespace Graphics {

void UnbindTexture(uint32_t stage) {
    if (IDirect3DDevice9* device = GetDevice()) device->SetTexture(stage, nullptr);
}

}  // namespace Graphics

// Clearing the pointer after the delete makes a second call on the same record do nothing.
void Texture::ReleaseDeviceObject(TextureRecord& released) {
    if (!released.device) return;
    ReleaseTextures(*released.device);
    delete released.device;
    released.device = nullptr;
}

// Gives false when there is no record at all, so a caller has to test the record as well, as Bind
// does.
bool Texture::HasNoDeviceObject() const {
    return record &&
           (!record->device || (!record->device->texture2D && !record->device->volume && !record->device->cube));
}

// The old contents are released before the arguments are checked, so a failed call leaves the
// texture without them.
bool Texture::Create(int32_t width, int32_t height, TextureKind kind, int32_t depth, bool mipmaps) {
    Release();
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height) || !IsPowerOfTwo(depth)) return false;
    const bool cube = kind == TextureKind::CubeMap;
    // A cube texture is created from a single edge length, so its faces must be square.
    if (cube && (depth != 1 || width != height)) return false;
    if (depth > 1) {
        mipmaps = false;
        if (!Graphics::VolumeTexturesAvailable) return false;
    }

    ScopedLock lock(RenderLock);
    IDirect3DDevice9* device = Graphics::GetDevice();
    D3DFORMAT format = D3DFMT_UNKNOWN;
    if (kind == TextureKind::Alpha) format = D3DFMT_A8;
    if (kind == TextureKind::RGB) format = D3DFMT_X8R8G8B8;
    if (kind == TextureKind::RGBA || cube) format = D3DFMT_A8R8G8B8;
    // A kind that none of the tests above matches leaves the format unknown and is refused here.
    if (!device || format == D3DFMT_UNKNOWN) return false;

    // The unique_ptr frees the block if creation fails; release() below passes ownership to the
    // record.
    auto block = std::make_unique<TextureDeviceBlock>();
    block->format = format;
    HRESULT result;
    const auto w = static_cast<UINT>(width), h = static_cast<UINT>(height);
    if (cube)
        result = device->CreateCubeTexture(w, 0, 0, format, D3DPOOL_MANAGED, &block->cube, nullptr);
    else if (depth > 1)
        result = device->CreateVolumeTexture(w, h, static_cast<UINT>(depth), 0, 0, format, D3DPOOL_MANAGED,
                                             &block->volume, nullptr);
    else
        result = device->CreateTexture(w, h, 1, 0, format, D3DPOOL_MANAGED, &block->texture2D, nullptr);
    if (FAILED(result)) return false;

    TextureRecord& created = NewRecord();
    created.kind = kind;
    created.width = created.textureWidth = width;
    created.height = created.textureHeight = height;
    created.depth = depth;
    created.mipmaps = mipmaps;
    created.device = block.release();
    return true;
}

// Every failure returns before NewRecord, so a failed load leaves the current record as it was.
bool Texture::LoadImageFile(const std::string& name, bool colourKey, TextureKind kind, bool mipmaps, bool filtered) {
    IDirect3DDevice9* device = Graphics::GetDevice();
    D3DXIMAGE_INFO info{};
    if (!device || FAILED(D3DXGetImageInfoFromFileA(name.c_str(), &info)) || IsDdsFile(name)) return false;
    // The header's size is known here; D3DX decodes the pixels only below.
    if (!ImageLib::ImageSizeTaken(name, info.Width, info.Height)) return false;
    if (!IsPowerOfTwo(static_cast<int32_t>(info.Width)) || !IsPowerOfTwo(static_cast<int32_t>(info.Height)) ||
        (info.ResourceType != D3DRTYPE_SURFACE && info.ResourceType != D3DRTYPE_TEXTURE) || info.Depth > 1)
        return false;

    const TexelFormat fileFormat = D3D9::FromNative(info.Format);
    TexelFormat format = Graphics::FormatForKind(kind, Graphics::Is32Bit(), fileFormat, OfferedAsTexture);
    // The colour key turns black transparent, which a format without alpha cannot hold.
    if (colourKey && !Graphics::FormatHasAlpha(format))
        format = Graphics::FormatForKind(TextureKind::RGBA, Graphics::Is32Bit(), fileFormat, OfferedAsTexture);
    const UINT levels =
        Graphics::MipLevelsFor(mipmaps, static_cast<int32_t>(info.Width), static_cast<int32_t>(info.Height));
    // Without filtering, pixels are copied unscaled and undithered and smaller levels take the
    // nearest pixel; with it, smaller levels average boxes of pixels.
    const DWORD imageFilter = filtered ? D3DX_FILTER_TRIANGLE | D3DX_FILTER_DITHER : D3DX_FILTER_NONE;
    const DWORD mipFilter = filtered ? D3DX_FILTER_BOX : D3DX_FILTER_POINT;

    IDirect3DTexture9* texture = nullptr;
    // The key 0xFF000000 is opaque black in ARGB order; D3DX replaces matching pixels with
    // transparent black, while a key of 0 turns keying off.
    if (FAILED(D3DXCreateTextureFromFileExA(device, name.c_str(), info.Width, info.Height, levels, 0,
                                            D3D9::ToNative(format), D3DPOOL_MANAGED, imageFilter, mipFilter,
                                            colourKey ? 0xFF000000 : 0, nullptr, nullptr, &texture)))
        return false;

    TextureRecord& loaded = NewRecord();
    loaded.name = name;
    // width and height hold the size given by the file, while textureWidth and textureHeight get
    // the size of the surface actually made.
    loaded.width = static_cast<int32_t>(info.Width);
    loaded.height = static_cast<int32_t>(info.Height);
    loaded.depth = 1;
    loaded.kind = Graphics::KindFromFormat(fileFormat);
    loaded.mipmaps = mipmaps;
    loaded.device = new TextureDeviceBlock;
    loaded.device->texture2D = texture;
    loaded.device->format = TopLevelFormat(texture, loaded.textureWidth, loaded.textureHeight);
    return true;
}

void Texture::Bind(uint32_t stage) const {
    IDirect3DDevice9* device = Graphics::GetDevice();
    if (!device) return;
    if (HasNoDeviceObject() || !record) {
        device->SetTexture(stage, nullptr);
        return;
    }
    const TextureDeviceBlock& block = *record->device;
    if (block.texture2D) device->SetTexture(stage, block.texture2D);
    if (block.volume) device->SetTexture(stage, block.volume);
    if (block.cube) device->SetTexture(stage, block.cube);
    const D3DTEXTUREFILTERTYPE filter = ToNativeFilter(block.filter);
    // Sampler states belong to the stage, not to the texture, so they are set on each bind;
    // otherwise those of the previous texture would stay in force.
    device->SetSamplerState(stage, D3DSAMP_MINFILTER, filter);
    device->SetSamplerState(stage, D3DSAMP_MAGFILTER, filter);
    device->SetSamplerState(stage, D3DSAMP_ADDRESSU, block.wrapU ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP);
    device->SetSamplerState(stage, D3DSAMP_ADDRESSV, block.wrapV ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP);
    if (block.volume)
        device->SetSamplerState(stage, D3DSAMP_ADDRESSW, block.wrapW ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP);
}

// Without a device block the values are dropped. Create and LoadImageFile make a fresh block, so
// the modes have to be set after them.
void Texture::SetAddressMode(bool wrapU, bool wrapV, bool wrapW) {
    if (!record || !record->device) return;
    record->device->wrapU = wrapU;
    record->device->wrapV = wrapV;
    record->device->wrapW = wrapW;
}

void Texture::SetFilter(TextureFilter filter) {
    if (record && record->device) record->device->filter = filter;
}
