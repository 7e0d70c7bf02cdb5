#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "render/D3D9Private.h"
#include "render/Graphics.h"

// A fresh folder under the system's temporary folder, removed with what it holds. Paths are handed
// out with backslashes, as the game names them.
class TempFolder {
public:
    TempFolder() {
        char base[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, base);
        folder = std::string(base) + "kexo-res-" + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(counter++);
        CreateDirectoryA(folder.c_str(), nullptr);
    }
    ~TempFolder() {
        WIN32_FIND_DATAA found{};
        HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do DeleteFileA((folder + "\\" + found.cFileName).c_str());
            while (FindNextFileA(search, &found));
            FindClose(search);
        }
        RemoveDirectoryA(folder.c_str());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(const std::string& file) const { return folder + "\\" + file; }
    bool Write(const std::string& file, const void* bytes, size_t size) const {
        HANDLE handle = CreateFileA(Path(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return false;
        DWORD written = 0;
        const BOOL done = WriteFile(handle, bytes, static_cast<DWORD>(size), &written, nullptr);
        CloseHandle(handle);
        return done && written == size;
    }
    template <size_t Size>
    bool Write(const std::string& file, const unsigned char (&bytes)[Size]) const {
        return Write(file, bytes, Size);
    }
    bool WriteText(const std::string& file, const std::string& text) const {
        return Write(file, text.data(), text.size());
    }

private:
    static inline int counter = 0;
    std::string folder;
};

// A render-target surface's pixel, copied into system memory; 0xDEADBEEF when that fails.
inline uint32_t SurfacePixel(IDirect3DSurface9* surface, int x, int y) {
    IDirect3DDevice9* device = Graphics::GetDevice();
    IDirect3DSurface9* copy = nullptr;
    uint32_t pixel = 0xDEADBEEF;
    D3DSURFACE_DESC description{};
    if (surface && SUCCEEDED(surface->GetDesc(&description)) &&
        SUCCEEDED(device->CreateOffscreenPlainSurface(description.Width, description.Height, description.Format,
                                                      D3DPOOL_SYSTEMMEM, &copy, nullptr)) &&
        SUCCEEDED(device->GetRenderTargetData(surface, copy))) {
        D3DLOCKED_RECT locked{};
        if (SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
            const auto* row = static_cast<const unsigned char*>(locked.pBits) + y * locked.Pitch;
            pixel = reinterpret_cast<const uint32_t*>(row)[x] & 0x00FFFFFFu;
            copy->UnlockRect();
        }
    }
    if (copy) copy->Release();
    return pixel;
}

inline uint32_t BackBufferRgb(int x, int y) {
    IDirect3DSurface9* backBuffer = nullptr;
    if (FAILED(Graphics::GetDevice()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer))) return 0xDEADBEEF;
    const uint32_t pixel = SurfacePixel(backBuffer, x, y);
    backBuffer->Release();
    return pixel;
}

// Draws a pre-transformed quad in pixels with texture coordinates 0..1 over it.
inline void DrawScreenQuad(float left, float top, float right, float bottom) {
    struct Vertex {
        float x, y, z, rhw, u, v;
    };
    const Vertex quad[4] = {{left, top, 0, 1, 0, 0},
                            {right, top, 0, 1, 1, 0},
                            {left, bottom, 0, 1, 0, 1},
                            {right, bottom, 0, 1, 1, 1}};
    IDirect3DDevice9* device = Graphics::GetDevice();
    device->SetVertexShader(nullptr);
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_TEX1);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex));
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
}
