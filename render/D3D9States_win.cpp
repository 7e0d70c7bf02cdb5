#include <cstring>
#include <iterator>

#include "render/D3D9Private.h"
#include "render/Graphics.h"
#include "render/Projection2D.h"

namespace {

struct FlagState {
    D3DRENDERSTATETYPE state;
    DWORD on;
    DWORD off;
};

// Indexed by RenderFlag.
constexpr FlagState FlagStates[] = {
    {D3DRS_ZENABLE, D3DZB_TRUE, D3DZB_FALSE},
    {D3DRS_ZWRITEENABLE, TRUE, FALSE},
    {D3DRS_ALPHABLENDENABLE, TRUE, FALSE},
    {D3DRS_ALPHATESTENABLE, TRUE, FALSE},
    {D3DRS_STENCILENABLE, TRUE, FALSE},
    {D3DRS_LIGHTING, TRUE, FALSE},
    {D3DRS_FILLMODE, D3DFILL_WIREFRAME, D3DFILL_SOLID},
    {D3DRS_COLORWRITEENABLE,
     D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_GREEN | D3DCOLORWRITEENABLE_BLUE | D3DCOLORWRITEENABLE_ALPHA, 0},
};
static_assert(std::size(FlagStates) == static_cast<size_t>(RenderFlag::Count));

void SetTransform(IDirect3DDevice9* device, D3DTRANSFORMSTATETYPE which, const float matrix[16]) {
    D3DMATRIX native;
    static_assert(sizeof(native) == 16 * sizeof(float));
    std::memcpy(&native, matrix, sizeof(native));
    device->SetTransform(which, &native);
}

}  // namespace

namespace Graphics {

void SetRenderFlag(RenderFlag flag, bool on) {
    IDirect3DDevice9* device = GetDevice();
    const auto index = static_cast<size_t>(flag);
    if (!device || index >= std::size(FlagStates)) return;
    const FlagState& entry = FlagStates[index];
    device->SetRenderState(entry.state, on ? entry.on : entry.off);
}

void SetViewport(const Viewport& viewport) {
    IDirect3DDevice9* device = GetDevice();
    if (!device) return;
    const D3DVIEWPORT9 native{static_cast<DWORD>(viewport.x), static_cast<DWORD>(viewport.y),
                              static_cast<DWORD>(viewport.width), static_cast<DWORD>(viewport.height), 0.0f, 1.0f};
    device->SetViewport(&native);
}

void Begin2D(int32_t x, int32_t y, int32_t width, int32_t height) {
    IDirect3DDevice9* device = GetDevice();
    if (!device) return;
    SetTransform(device, D3DTS_WORLD, IdentityMatrix);
    SetTransform(device, D3DTS_VIEW, IdentityMatrix);
    float projection[16];
    BuildPixelProjection(x, y, width, height, projection);
    SetTransform(device, D3DTS_PROJECTION, projection);
    SetViewport({x, y, width, height});
}

void Begin2DFullScreen() {
    const Setup& setup = *GetSetup();
    Begin2D(0, 0, static_cast<int32_t>(setup.width), static_cast<int32_t>(setup.height));
}

void SetDefaultRenderStates() {
    IDirect3DDevice9* device = GetDevice();
    if (!device) return;
    SetDefaultRenderFlags();
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetRenderState(D3DRS_ALPHAREF, 0);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_NOTEQUAL);
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    SetTransform(device, D3DTS_PROJECTION, IdentityMatrix);
    SetTransform(device, D3DTS_VIEW, IdentityMatrix);
    SetTransform(device, D3DTS_WORLD, IdentityMatrix);
    const Setup& setup = *GetSetup();
    SetViewport({0, 0, static_cast<int32_t>(setup.width), static_cast<int32_t>(setup.height)});
}

void SetDefaultDeviceStates() {
    IDirect3DDevice9* device = GetDevice();
    if (!device || !IsReady() || IsDeviceLost()) return;
    device->SetRenderState(D3DRS_CLIPPING, TRUE);
    device->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    for (DWORD stage = 1; stage < 8; ++stage) {
        device->SetTextureStageState(stage, D3DTSS_COLOROP, D3DTOP_DISABLE);
        device->SetTextureStageState(stage, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    }
    SetDefaultRenderStates();
}

}  // namespace Graphics
