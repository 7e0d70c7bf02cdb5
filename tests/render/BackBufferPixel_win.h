/*
 * Reads single pixels of a Direct3D 9 surface back to the CPU. ReadBackBufferPixel fetches the
 * back buffer and hands it to ReadSurfacePixel, which copies the whole surface on each call.
 */
#pragma once

#include <cstdint>

#include "render/D3D9Private.h"

// One pixel of a render-target surface (0xAARRGGBB), copied through system memory; 0xDEADBEEF when
// the copy fails.
inline uint32_t ReadSurfacePixel(IDirect3DSurface9* surface, int x, int y) {
    IDirect3DDevice9* device = Graphics::GetDevice();
    IDirect3DSurface9* copy = nullptr;
    uint32_t pixel = 0xDEADBEEF;
    D3DSURFACE_DESC description{};
    // GetRenderTargetData needs a system-memory destination of the same size and format as the
    // source, so the copy is made from the surface's own description.
    if (surface && SUCCEEDED(surface->GetDesc(&description)) &&
        SUCCEEDED(device->CreateOffscreenPlainSurface(description.Width, description.Height, description.Format,
                                                      D3DPOOL_SYSTEMMEM, &copy, nullptr)) &&
        SUCCEEDED(device->GetRenderTargetData(surface, copy))) {
        D3DLOCKED_RECT locked{};
        if (SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
            // Pitch is the length of a row in bytes and may include padding, so rows are stepped
            // in bytes and only x counts in 32-bit pixels.
            const auto* row = static_cast<const unsigned char*>(locked.pBits) + y * locked.Pitch;
            pixel = reinterpret_cast<const uint32_t*>(row)[x];
            copy->UnlockRect();
        }
    }
    if (copy) copy->Release();
    return pixel;
}

// One pixel of the device's back buffer, as ReadSurfacePixel.
inline uint32_t ReadBackBufferPixel(int x, int y) {
    IDirect3DSurface9* backBuffer = nullptr;
    if (FAILED(Graphics::GetDevice()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer))) return 0xDEADBEEF;
    const uint32_t pixel = ReadSurfacePixel(backBuffer, x, y);
    // GetBackBuffer added a reference; if it were kept, a later device Reset would fail.
    backBuffer->Release();
    return pixel;
}
