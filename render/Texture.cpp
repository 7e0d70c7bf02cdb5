/*
 * Turns a texture name into a shared record: the handle's current one, a registered one, or a new
 * one loaded from the file. Load and LoadInterface both go through LoadFile, which sends volume
 * lists to LoadVolumeList and other names to the back end. LoadVolumeList leaves its record
 * unnamed, and LoadFile names it afterwards so that later searches find it.
 */
#include "render/Texture.h"

#include "core/TextUtil.h"
#include "render/Image.h"
#include "render/TextureLock.h"
#include "render/VolumeList.h"

namespace {

bool HasExtension(const std::string& name, const char* extension) {
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos && EqualsIgnoringCase(name.substr(dot + 1), extension);
}

}  // namespace

TextureRecord* Texture::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    return RegistryOf<TextureRecord>().FindFirst(
        [&name](const TextureRecord& candidate) { return EqualsIgnoringCase(candidate.name, name); });
}

bool Texture::LoadFile(const std::string& name, bool colourKey, TextureKind kind, bool mipmaps, bool filtered) {
    // This has to come before Release, which could drop the last reference and force the same file
    // to be loaded again.
    if (record && !name.empty() && EqualsIgnoringCase(record->name, name)) return true;
    Release();
    if (static_cast<int32_t>(kind) == 0) return false;

    // Held over both the search and the load, so that two threads cannot both miss a name and load
    // it twice.
    ScopedLock lock(RenderLock);
    if (TextureRecord* found = Find(name)) {
        Share(found);
        return true;
    }
    if (HasExtension(name, "t3d")) {
        // Volume lists take no colour key, and the mipmaps request is not passed on: they load
        // with one level.
        if (colourKey || !LoadVolumeList(name, false)) return false;
        record->name = name;
        return true;
    }
    return LoadImageFile(name, colourKey, kind, mipmaps, filtered);
}

bool Texture::Load(const std::string& name, TextureKind kind, bool mipmaps, bool filtered) {
    return LoadFile(name, false, kind, mipmaps, filtered);
}

bool Texture::LoadInterface(const std::string& name) {
    if (!LoadFile(name, true, TextureKind::AsStored, false, false)) return false;
    SetAddressMode(false, false, true);
    return true;
}

bool Texture::LoadVolumeList(const std::string& name, bool mipmaps) {
    std::vector<Image> slices;
    if (!ReadVolumeList(name, slices)) {
        Release();
        return false;
    }
    const Image& first = slices.front();
    // The first slice decides for the whole volume: one channel gives Alpha, more give RGBA.
    const bool colour = first.Channels() > 1;
    if (!Create(first.Width(), first.Height(), colour ? TextureKind::RGBA : TextureKind::Alpha,
                static_cast<int32_t>(slices.size()), mipmaps))
        return false;

    TextureLock lock(*this, false, true);
    void* data = nullptr;
    int32_t rowPitch = 0, slicePitch = 0, bits = 0, width = 0, height = 0, depth = 0;
    if (!lock.GetInfo(data, rowPitch, slicePitch, bits, width, height, depth)) {
        Release();
        return false;
    }
    // Slices start slicePitch bytes apart; with a pitch of 4096, slice 3 begins at byte 12288.
    for (std::size_t slice = 0; slice < slices.size(); ++slice)
        CopyVolumeSlice(slices[slice], colour, static_cast<unsigned char*>(data) + slice * slicePitch, rowPitch);
    return true;
}
