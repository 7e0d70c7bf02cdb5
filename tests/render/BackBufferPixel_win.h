#pragma once

#include <cstdint>

#include "render/D3D9Private.h"

// One pixel of the Direct3D device's back buffer (0xAARRGGBB), copied through system memory;
// 0xDEADBEEF when the copy fails.
inline uint32_t ReadBackBufferPixel(int x, int y) {
    IDirect3DDevice9* device = Graphics::GetDevice();
    IDirect3DSurface9* backBuffer = nullptr;
    IDirect3DSurface9* copy = nullptr;
    uint32_t pixel = 0xDEADBEEF;
    D3DSURFACE_DESC description{};
    if (SUCCEEDED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer)) &&
        SUCCEEDED(backBuffer->GetDesc(&description)) &&
        SUCCEEDED(device->CreateOffscreenPlainSurface(description.Width, description.Height, description.Format,
                                                      D3DPOOL_SYSTEMMEM, &copy, nullptr)) &&
        SUCCEEDED(device->GetRenderTargetData(backBuffer, copy))) {
        D3DLOCKED_RECT locked{};
        if (SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
            const auto* row = static_cast<const unsigned char*>(locked.pBits) + y * locked.Pitch;
            pixel = reinterpret_cast<const uint32_t*>(row)[x];
            copy->UnlockRect();
        }
    }
    if (copy) copy->Release();
    if (backBuffer) backBuffer->Release();
    return pixel;
}
