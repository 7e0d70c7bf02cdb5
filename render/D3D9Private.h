#pragma once

// The Direct3D 9 back end's own declarations, shared by its files (and its tests).
#include <windows.h>

#include <d3d9.h>

#include "render/FrameBegin.h"
#include "render/SurfaceFormats.h"

namespace Graphics {

// The raw device; null while none exists.
IDirect3DDevice9* GetDevice();

// Written by CheckCaps: whether shader programs get a pixel stage, and whether volume textures may
// be created.
extern bool PixelShadersAvailable;
extern bool VolumeTexturesAvailable;

}  // namespace Graphics

namespace D3D9 {

D3DFORMAT ToNativeFormat(SurfaceFormat format);

// The frame operations of the live device, as Graphics::BeginFrame runs them.
class DeviceFrameOps : public FrameDevice {
public:
    CooperativeLevel TestCooperativeLevel() override;
    bool BeginScene() override;
    ResetResult Reset() override;
    void WaitWhileLost() override;
    void RestoreDeviceStates() override;
};

// Graphics::BeginFrame over the given operations and the device's own flags; lets a test drive the
// lost-device path of the live device.
bool BeginFrameWith(FrameDevice& ops, bool resetAllowed);

}  // namespace D3D9
