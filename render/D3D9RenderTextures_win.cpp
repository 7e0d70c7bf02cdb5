#include "core/ScopedLock.h"
#include "render/D3D9Resources.h"
#include "render/Graphics.h"
#include "render/RenderTexture.h"

// The target's colour texture and its own depth surface, all in the default pool. Drawing into it
// swaps the device's render target and depth surface within the frame's scene, and End puts the
// saved ones back.
struct RenderTextureDeviceBlock {
    IDirect3DTexture9* texture = nullptr;
    IDirect3DCubeTexture9* cube = nullptr;
    IDirect3DSurface9* depth = nullptr;
    IDirect3DSurface9* savedTarget = nullptr;  // the device's, while rendering
    IDirect3DSurface9* savedDepth = nullptr;
    bool rendering = false;  // between Begin and End
};

namespace {

constexpr uint32_t Stages = 8;

// The Direct3D left-handed look-at per program face.
constexpr RenderTargets::CubeFaceAxes FaceAxes[RenderTexture::FaceCount] = {
    {{1, 0, 0}, {0, 1, 0}, false, false},  {{-1, 0, 0}, {0, 1, 0}, false, false}, {{0, 1, 0}, {0, 0, -1}, false, false},
    {{0, -1, 0}, {0, 0, 1}, false, false}, {{0, 0, -1}, {0, 1, 0}, false, false}, {{0, 0, 1}, {0, 1, 0}, false, false},
};

void RestoreScreenTargets(RenderTextureDeviceBlock& block) {
    IDirect3DDevice9* device = Graphics::GetDevice();
    if (device && block.savedTarget) {
        device->SetRenderTarget(0, block.savedTarget);
        device->SetDepthStencilSurface(block.savedDepth);
    }
    D3D9::ReleaseObject(block.savedTarget);
    D3D9::ReleaseObject(block.savedDepth);
    block.rendering = false;
}

void ReleaseTargets(RenderTextureDeviceBlock& block) {
    if (block.rendering) RestoreScreenTargets(block);
    D3D9::ReleaseObject(block.texture);
    D3D9::ReleaseObject(block.cube);
    D3D9::ReleaseObject(block.depth);
}

// The colour texture and a depth surface (D24X8, else D16) for the record's size; all or nothing.
bool MakeTargets(const RenderTextureRecord& shape, RenderTextureDeviceBlock& block) {
    IDirect3DDevice9* device = Graphics::GetDevice();
    if (!device) return false;
    const auto width = static_cast<UINT>(shape.width), height = static_cast<UINT>(shape.height);
    const HRESULT colour = shape.cube ? device->CreateCubeTexture(width, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8,
                                                                  D3DPOOL_DEFAULT, &block.cube, nullptr)
                                      : device->CreateTexture(width, height, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8,
                                                              D3DPOOL_DEFAULT, &block.texture, nullptr);
    if (SUCCEEDED(colour))
        for (D3DFORMAT format : {D3DFMT_D24X8, D3DFMT_D16})
            if (SUCCEEDED(device->CreateDepthStencilSurface(width, height, format, D3DMULTISAMPLE_NONE, 0, TRUE,
                                                            &block.depth, nullptr)))
                return true;
    ReleaseTargets(block);
    return false;
}

bool HasTargets(const RenderTextureDeviceBlock& block) { return (block.texture || block.cube) && block.depth; }

// Default-pool objects go before a reset (off every stage first, where the device would keep them
// alive) and are made again after it, with nothing drawn in them. A target that cannot be made then
// is tried again at its next Begin.
bool ReleaseAllTargets() {
    if (IDirect3DDevice9* device = Graphics::GetDevice())
        for (uint32_t stage = 0; stage < Stages; ++stage) device->SetTexture(stage, nullptr);
    RegistryOf<RenderTextureRecord>().ForEach([](RenderTextureRecord& each) {
        if (each.device) ReleaseTargets(*each.device);
    });
    return true;
}

void RecreateAllTargets() {
    RegistryOf<RenderTextureRecord>().ForEach([](RenderTextureRecord& each) {
        if (each.device && !HasTargets(*each.device)) MakeTargets(each, *each.device);
    });
}

// The surface of the face (device numbering) or of the 2D texture; null when it cannot be had.
IDirect3DSurface9* TargetSurface(const RenderTextureDeviceBlock& block, int32_t deviceFace) {
    IDirect3DSurface9* surface = nullptr;
    if (block.cube) {
        if (deviceFace < 0 || deviceFace >= RenderTexture::FaceCount ||
            FAILED(block.cube->GetCubeMapSurface(static_cast<D3DCUBEMAP_FACES>(deviceFace), 0, &surface)))
            return nullptr;
    } else if (!block.texture || FAILED(block.texture->GetSurfaceLevel(0, &surface))) {
        return nullptr;
    }
    return surface;
}

}  // namespace

void RenderTexture::ReleaseDeviceObject(RenderTextureRecord& released) {
    if (!released.device) return;
    ReleaseTargets(*released.device);
    delete released.device;
    released.device = nullptr;
}

bool RenderTexture::Create(int32_t width, int32_t height, bool cube) {
    D3D9::RegisterDefaultPoolKind(ReleaseAllTargets, RecreateAllTargets);
    Release();
    if (!Graphics::IsReady() || width <= 0 || height <= 0 || (cube && width != height)) return false;
    ScopedLock lock(RenderLock);
    RenderTextureRecord& created = NewRecord();
    created.width = width;
    created.height = height;
    created.cube = cube;
    created.device = new RenderTextureDeviceBlock;
    if (MakeTargets(created, *created.device)) return true;
    Release();
    return false;
}

bool RenderTexture::Begin(bool setProjection, float nearPlane, float farPlane, const Viewport* viewport, int32_t face) {
    IDirect3DDevice9* device = Graphics::GetDevice();
    if (!device || !record || !record->device) return false;
    RenderTextureDeviceBlock& block = *record->device;
    if (!HasTargets(block)) {
        ScopedLock lock(RenderLock);
        if (!MakeTargets(*record, block)) return false;
    }
    const Viewport rectangle = viewport ? *viewport : Viewport{0, 0, record->width, record->height};
    IDirect3DSurface9* surface = TargetSurface(block, RenderTargets::DeviceFace(face));
    if (!surface) return false;
    if (!block.rendering) {
        device->GetRenderTarget(0, &block.savedTarget);
        device->GetDepthStencilSurface(&block.savedDepth);
    }
    const bool selected = SUCCEEDED(device->SetRenderTarget(0, surface));
    surface->Release();
    if (!selected) {
        RestoreScreenTargets(block);
        return false;
    }
    device->SetDepthStencilSurface(block.depth);
    // After the target: setting a render target resets the viewport to the whole surface.
    Graphics::SetViewportRect(rectangle.x, rectangle.y, rectangle.width, rectangle.height);
    if (setProjection) RenderTargets::SetTargetProjection(record->cube, rectangle, nearPlane, farPlane);
    block.rendering = true;
    return true;
}

void RenderTexture::End() {
    if (record && record->device && record->device->rendering) RestoreScreenTargets(*record->device);
}

void RenderTexture::BindTexture(uint32_t stage) const {
    IDirect3DDevice9* device = Graphics::GetDevice();
    if (!device) return;
    if (!record || !record->device) {
        device->SetTexture(stage, nullptr);
        return;
    }
    const RenderTextureDeviceBlock& block = *record->device;
    if (block.rendering) return;
    if (block.cube)
        device->SetTexture(stage, block.cube);
    else
        device->SetTexture(stage, block.texture);
}

Matrix4 RenderTexture::CubeFaceView(int32_t face, Vec3 position) {
    return RenderTargets::FaceView(FaceAxes, face, position);
}
