/*
 * Shared tools for tests that run on a live Direct3D 9 device: a fixture that opens and closes it,
 * a quad to draw, readers for the resulting pixels, and a scripted source of cooperative levels.
 * The readers drop alpha and pass 0xDEADBEEF through whole as the sign of failure. The quad and
 * the texture reader talk to the device directly, so they change its state without telling
 * Graphics.
 */
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "render/BufferBinding.h"
#include "render/D3D9Private.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/RenderTexture.h"
#include "tests/render/BackBufferPixel_win.h"
#include "tests/render/TempFolder_win.h"
#include "tests/render/TestWindow_win.h"

// The colour of a render-target surface's pixel without its alpha; 0xDEADBEEF when the copy fails.
inline uint32_t SurfacePixel(IDirect3DSurface9* surface, int x, int y) {
    // The marker is tested before masking, as it would otherwise become 0x00ADBEEF and pass for a
    // colour. A masked pixel has a zero top byte, so it can never equal the marker.
    const uint32_t pixel = ReadSurfacePixel(surface, x, y);
    return pixel == 0xDEADBEEF ? pixel : pixel & 0x00FFFFFFu;
}

inline uint32_t BackBufferRgb(int x, int y) {
    const uint32_t pixel = ReadBackBufferPixel(x, y);
    return pixel == 0xDEADBEEF ? pixel : pixel & 0x00FFFFFFu;
}

// Draws a pre-transformed quad in pixels with texture coordinates 0..1 over it.
inline void DrawScreenQuad(float left, float top, float right, float bottom) {
    struct Vertex {
        float x, y, z, rhw, u, v;
    };
    // Strip order: top left, top right, bottom left, bottom right, which makes two triangles. An
    // rhw of 1 has the positions taken as pixels, with no transform.
    const Vertex quad[4] = {
        {left, top, 0, 1, 0, 0}, {right, top, 0, 1, 1, 0}, {left, bottom, 0, 1, 0, 1}, {right, bottom, 0, 1, 1, 1}};
    IDirect3DDevice9* device = Graphics::GetDevice();
    device->SetVertexShader(nullptr);
    // The format must match Vertex field by field: x, y, z, rhw, then one pair of texture
    // coordinates.
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_TEX1);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex));
    // Leaves the Direct3D default culling, not the mode in force before the call; a test that
    // needs another must set it again.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
}

// The live device's operations, told the given cooperative levels first and the device's own after
// them; no pause while lost.
class ScriptedLevels : public D3D9::DeviceFrameOps {
public:
    ScriptedLevels(std::initializer_list<CooperativeLevel> levels) : script(levels) {}
    // Each call uses up one scripted level: with two given, the third call is the first to reach
    // the device.
    CooperativeLevel TestCooperativeLevel() override {
        if (next < script.size()) return script[next++];
        return D3D9::DeviceFrameOps::TestCooperativeLevel();
    }
    void WaitWhileLost() override {}

private:
    std::vector<CooperativeLevel> script;
    size_t next = 0;
};

// The pixel of a render texture's 2D surface or cube face (device numbering), as 0xRRGGBB.
inline uint32_t TargetPixel(const RenderTexture& target, int deviceFace, int x, int y) {
    IDirect3DDevice9* device = Graphics::GetDevice();
    // Stage 7 serves as a way to the native texture: bind it, then ask the device for it.
    // GetTexture adds a reference, which keeps the texture alive once the stage is cleared. The
    // stage is left empty, whatever it held before.
    target.BindTexture(7);
    IDirect3DBaseTexture9* bound = nullptr;
    device->GetTexture(7, &bound);
    device->SetTexture(7, nullptr);
    if (!bound) return 0xDEADBEEF;
    IDirect3DSurface9* surface = nullptr;
    IDirect3DCubeTexture9* cube = nullptr;
    IDirect3DTexture9* flat = nullptr;
    // Tells a cube from a flat texture by the interface it answers to; deviceFace counts only for
    // a cube. Each successful query adds a reference, given back once the surface is fetched.
    if (SUCCEEDED(bound->QueryInterface(IID_IDirect3DCubeTexture9, reinterpret_cast<void**>(&cube)))) {
        cube->GetCubeMapSurface(static_cast<D3DCUBEMAP_FACES>(deviceFace), 0, &surface);
        cube->Release();
    } else if (SUCCEEDED(bound->QueryInterface(IID_IDirect3DTexture9, reinterpret_cast<void**>(&flat)))) {
        flat->GetSurfaceLevel(0, &surface);
        flat->Release();
    }
    bound->Release();
    const uint32_t pixel = SurfacePixel(surface, x, y);
    if (surface) surface->Release();
    return pixel;
}

// A 64 by 64 windowed device with its first scene open, for each test.
class D3D9DeviceTestBase : public ::testing::Test {
protected:
    static constexpr int Width = 64;
    static constexpr int Height = 64;

    void SetUp() override {
        ImageLib::Startup();
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = Width;
        setup.height = Height;
        setup.vertexProcessing = VertexProcessing::Software;
        setup.multithreaded = true;
        uint32_t mode = 0;
        std::string warnings;
        Graphics::CheckCaps(mode, warnings);
        ASSERT_TRUE(Graphics::CreateDevice(window.Handle(), &setup));
        ASSERT_TRUE(Graphics::BeginFrame(0.01f, true, true));
    }
    // The scene is ended and the bound buffers forgotten while the device still exists. The
    // callback lists are static, so they are emptied to keep one test's entries from the next.
    void TearDown() override {
        Graphics::EndScene();
        Graphics::ForgetBoundBuffers();
        Graphics::ReleaseDevice();
        DeviceLostCallbacks.Clear();
        DeviceResetCallbacks.Clear();
        ShutdownCallbacks.Clear();
    }
    // As a member, the window is made before SetUp and destroyed after TearDown, so it outlives
    // the device made on it.
    TestWindow window{Width, Height};
};
