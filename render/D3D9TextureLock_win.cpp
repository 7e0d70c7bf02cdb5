/*
 * Maps the top level of a texture's Direct3D 9 object into memory and unmaps it again. LockDevice
 * leaves the pixel pointer, the pitches and the locked object in the TextureLock, and UnlockDevice
 * works from them, so the two run as a pair while the record keeps the same device block.
 */
#include "render/D3D9Resources.h"
#include "render/TextureLock.h"

void TextureLock::LockDevice(bool read, bool write) {
    const TextureRecord* locked = texture.GetRecord();
    if (!locked || !locked->device) return;
    const TextureDeviceBlock& block = *locked->device;
    // Read-only is asked for only when nothing will be written; a lock for writing must go without
    // it, so that Direct3D takes up the changes.
    const DWORD flags = read && !write ? D3DLOCK_READONLY : 0;
    bitsPerTexel = Graphics::FormatBits(D3D9::FromNative(block.format));
    writing = write;
    if (block.texture2D) {
        IDirect3DSurface9* surface = nullptr;
        D3DLOCKED_RECT rect{};
        if (FAILED(block.texture2D->GetSurfaceLevel(0, &surface))) return;
        if (FAILED(surface->LockRect(&rect, nullptr, flags))) {
            surface->Release();
            return;
        }
        // The reference from GetSurfaceLevel is kept until UnlockDevice unlocks and releases this
        // same surface.
        lockedObject = surface;
        data = static_cast<unsigned char*>(rect.pBits);
        rowPitch = rect.Pitch;
    } else if (block.volume) {
        D3DLOCKED_BOX box{};
        if (FAILED(block.volume->LockBox(0, &box, nullptr, flags))) return;
        lockedObject = block.volume;
        data = static_cast<unsigned char*>(box.pBits);
        rowPitch = box.RowPitch;
        slicePitch = box.SlicePitch;
    } else if (block.cube) {
        lockedObject = block.cube;
        for (int32_t face = 0; face < FaceCount; ++face) {
            D3DLOCKED_RECT rect{};
            // A failing face ends the loop; the faces before it stay locked, with their pointers
            // in faceData.
            if (FAILED(block.cube->LockRect(static_cast<D3DCUBEMAP_FACES>(face), 0, &rect, nullptr, flags))) break;
            faceData[face] = static_cast<unsigned char*>(rect.pBits);
            facePitch = rect.Pitch;
        }
    }
}

void TextureLock::UnlockDevice() {
    const TextureDeviceBlock& block = *texture.GetRecord()->device;
    if (block.texture2D) {
        auto* surface = static_cast<IDirect3DSurface9*>(lockedObject);
        surface->UnlockRect();
        surface->Release();
    } else if (block.volume) {
        block.volume->UnlockBox(0);
    } else if (block.cube) {
        // A face is unlocked only if it has a pointer: had face 3 failed to lock, faces 0 to 2 are
        // unlocked here.
        for (int32_t face = 0; face < FaceCount; ++face)
            if (faceData[face]) block.cube->UnlockRect(static_cast<D3DCUBEMAP_FACES>(face), 0);
    }
    data = nullptr;
    lockedObject = nullptr;
}
