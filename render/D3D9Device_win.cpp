/*
 * Creates, resets and releases the Direct3D 9 device and keeps the state these steps share: the
 * set-up as finally granted, the present parameters and the frame flags. CreateDevice picks the
 * formats through the platform object, tries the device with fallbacks and sets the default
 * states. A frame then starts in BeginFrame, which lends BeginDeviceFrame the operations of
 * DeviceFrameOps, and finishes with EndScene and Present. ReleaseDevice undoes a complete creation
 * as well as one that stopped halfway. CheckCaps works on a Direct3D object of its own and needs
 * no device.
 */
#include <iterator>

#include "core/LogFile.h"
#include "core/ScopedLock.h"
#include "render/D3D9Resources.h"
#include "render/DeviceCaps.h"
#include "render/Graphics.h"

bool Graphics::PixelShadersAvailable = true;
bool Graphics::VolumeTexturesAvailable = false;

namespace {

IDirect3D9* platform = nullptr;
IDirect3DDevice9* device = nullptr;
// A copy that creation may lower: stencil and colour32 end up as what the device got, and
// HasStencil and Is32Bit answer from here.
Setup activeSetup{};
D3DPRESENT_PARAMETERS presentParameters{};                // kept for Reset
SurfaceFormat backBufferFormat = SurfaceFormat::Unknown;  // kept from one creation to the next
bool ready = false;
bool platformMissing = false;
// Shared by creation, EndScene and the frame logic in BeginDeviceFrame.
FrameFlags frameFlags;
D3D9::DeviceFrameOps liveFrameOps;

// Indexed by the value of SurfaceFormat, so the order must follow the enumerators: value 5 gives
// D3DFMT_D24S8. The assertion below checks the count, not the order.
constexpr D3DFORMAT NativeFormats[] = {
    D3DFMT_UNKNOWN, D3DFMT_A2R10G10B10, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5,
    D3DFMT_D24S8,   D3DFMT_D15S1,       D3DFMT_D32,      D3DFMT_D24X8,  D3DFMT_D16,
};
static_assert(std::size(NativeFormats) == static_cast<size_t>(SurfaceFormat::Count));

int DesktopBitsPerPixel() {
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return bits;
}

// Passes the two 32-bit halves of the driver version on with the vendor. An adapter that cannot be
// identified adds no warning.
void AppendDriverWarning(IDirect3D9* d3d, std::string& warnings) {
    D3DADAPTER_IDENTIFIER9 identifier{};
    if (FAILED(d3d->GetAdapterIdentifier(0, 0, &identifier))) return;
    const auto high = static_cast<uint32_t>(identifier.DriverVersion.HighPart);
    const auto low = static_cast<uint32_t>(identifier.DriverVersion.LowPart);
    if (DeviceCaps::IsDriverOutdated(identifier.VendorId, high, low)) warnings += DeviceCaps::OldDriverWarning;
}

// Needs activeSetup and platform in place. A candidate passes when the adapter takes it as both
// display and back buffer format in the chosen window mode.
SurfaceFormat PickBackBufferFormat() {
    const BOOL windowed = activeSetup.fullscreen ? FALSE : TRUE;
    return ChooseBackBufferFormat(activeSetup.colour32, backBufferFormat, [windowed](SurfaceFormat candidate) {
        const D3DFORMAT format = D3D9::ToNativeFormat(candidate);
        return SUCCEEDED(platform->CheckDeviceType(activeSetup.adapter, D3DDEVTYPE_HAL, format, format, windowed));
    });
}

// Runs after the back buffer format is picked, since each depth candidate is checked against an
// adapter using that format.
SurfaceFormat PickDepthFormat() {
    const D3DFORMAT target = D3D9::ToNativeFormat(backBufferFormat);
    const DepthFormatChoice choice = ChooseDepthFormat(activeSetup.stencil, [target](SurfaceFormat candidate) {
        return SUCCEEDED(platform->CheckDeviceFormat(activeSetup.adapter, D3DDEVTYPE_HAL, target, D3DUSAGE_DEPTHSTENCIL,
                                                     D3DRTYPE_SURFACE, D3D9::ToNativeFormat(candidate)));
    });
    // The choice may come without a stencil; recording that keeps Clear from asking for one.
    activeSetup.stencil = choice.stencil;
    return choice.format;
}

DWORD BehaviourFlags() {
    DWORD flags = activeSetup.multithreaded ? D3DCREATE_MULTITHREADED : 0;
    // CreateDevice accepts exactly one of the three vertex processing flags, so software is the
    // fallback for every other value.
    if (activeSetup.vertexProcessing == VertexProcessing::Hardware)
        flags |= D3DCREATE_HARDWARE_VERTEXPROCESSING;
    else if (activeSetup.vertexProcessing == VertexProcessing::Mixed)
        flags |= D3DCREATE_MIXED_VERTEXPROCESSING;
    else
        flags |= D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    return flags;
}

void FillPresentParameters(HWND window, SurfaceFormat depthFormat) {
    presentParameters = D3DPRESENT_PARAMETERS{};
    presentParameters.BackBufferWidth = activeSetup.width;
    presentParameters.BackBufferHeight = activeSetup.height;
    presentParameters.BackBufferFormat = D3D9::ToNativeFormat(backBufferFormat);
    // The front buffer is not counted: two back buffers make three in all.
    presentParameters.BackBufferCount = activeSetup.tripleBuffer ? 2 : 1;
    presentParameters.MultiSampleType = D3DMULTISAMPLE_NONE;
    presentParameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    presentParameters.hDeviceWindow = window;
    presentParameters.Windowed = activeSetup.fullscreen ? FALSE : TRUE;
    // The device makes the depth surface itself and makes it again on Reset, so it needs no entry
    // in the default pool list.
    presentParameters.EnableAutoDepthStencil = TRUE;
    presentParameters.AutoDepthStencilFormat = D3D9::ToNativeFormat(depthFormat);
    presentParameters.Flags = 0;
    // This constant is zero, the one value allowed in a window.
    presentParameters.FullScreen_RefreshRateInHz = D3DPRESENT_RATE_DEFAULT;
    presentParameters.PresentationInterval =
        activeSetup.vsync ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
}

bool TryCreate(HWND window, DWORD flags) {
    // The runtime may write back into the parameters, so it gets a copy; the retries and later
    // resets start from the values chosen here.
    D3DPRESENT_PARAMETERS parameters = presentParameters;
    const HRESULT result =
        platform->CreateDevice(activeSetup.adapter, D3DDEVTYPE_HAL, window, flags, &parameters, &device);
    if (SUCCEEDED(result)) return true;
    ErrorLog.Printf("Graphics: IDirect3D9::CreateDevice failed (0x%08lX) for %ux%u %s, depth format %d, flags 0x%lX\n",
                    static_cast<unsigned long>(result), activeSetup.width, activeSetup.height,
                    activeSetup.fullscreen ? "full screen" : "windowed",
                    static_cast<int>(presentParameters.AutoDepthStencilFormat), static_cast<unsigned long>(flags));
    return false;
}

// Twice as chosen, then once more with a plain 16-bit depth buffer and no stencil.
bool CreateWithRetries(HWND window) {
    const DWORD flags = BehaviourFlags();
    if (TryCreate(window, flags) || TryCreate(window, flags)) return true;
    // Changed in the kept parameters, so a later Reset asks for the same plain depth buffer.
    presentParameters.AutoDepthStencilFormat = D3DFMT_D16;
    activeSetup.stencil = false;
    return TryCreate(window, flags);
}

// A display that cannot give 32 bits a pixel (a 16-bit desktop under wine) may still give the full
// screen at 16: the device's copy of the set-up says so; the player's setting is left as it is.
bool CreateAtSixteenBits(HWND window, bool stencilWanted) {
    if (!activeSetup.fullscreen || !activeSetup.colour32) return false;
    ErrorLog.Printf("Graphics: no %ux%u full screen at 32 bits; trying 16 bits\n", activeSetup.width,
                    activeSetup.height);
    activeSetup.colour32 = false;
    // The 32-bit attempts have cleared the stencil flag by now, so the caller's wish is restored
    // before the depth format is picked again for the 16-bit target.
    activeSetup.stencil = stencilWanted;
    backBufferFormat = PickBackBufferFormat();
    FillPresentParameters(window, PickDepthFormat());
    return CreateWithRetries(window);
}

}  // namespace

// A value outside the table gives D3DFMT_UNKNOWN.
D3DFORMAT D3D9::ToNativeFormat(SurfaceFormat format) {
    const auto index = static_cast<size_t>(format);
    return index < std::size(NativeFormats) ? NativeFormats[index] : D3DFMT_UNKNOWN;
}

namespace Graphics {

IDirect3DDevice9* GetDevice() { return device; }

// Returns true when there is something new to warn about, a missing platform included. Text
// already in warnings is kept and the new text goes after it.
bool CheckCaps(uint32_t& vertexProcessing, std::string& warnings) {
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    if (!d3d) {
        warnings += DeviceCaps::PlatformMissingWarning;
        ErrorLog.Printf("Graphics: Direct3DCreate9 failed\n%s", DeviceCaps::PlatformMissingWarning);
        platformMissing = true;
        return true;
    }
    const size_t lengthBefore = warnings.size();
    AppendDriverWarning(d3d, warnings);

    D3DCAPS9 caps{};
    const HRESULT capsResult = d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps);
    if (FAILED(capsResult)) {
        ErrorLog.Printf("Graphics: IDirect3D9::GetDeviceCaps failed (0x%08lX)\n",
                        static_cast<unsigned long>(capsResult));
        d3d->Release();
        return false;
    }
    const DeviceCaps::ShaderCaps shaderCaps{D3DSHADER_VERSION_MAJOR(caps.PixelShaderVersion),
                                            D3DSHADER_VERSION_MAJOR(caps.VertexShaderVersion),
                                            (caps.TextureCaps & D3DPTEXTURECAPS_VOLUMEMAP) != 0, caps.DeclTypes};
    const DeviceCaps::ShaderCapsVerdict verdict = DeviceCaps::JudgeShaderCaps(shaderCaps, warnings);
    // Can turn pixel shaders off but not back on, so an earlier false survives; the volume texture
    // flag is overwritten each time.
    if (!verdict.pixelShadersAvailable) PixelShadersAvailable = false;
    VolumeTexturesAvailable = verdict.volumeTexturesAvailable;
    vertexProcessing = verdict.vertexProcessing;
    d3d->Release();
    // With 40 characters on entry and still 40 here, nothing was added and the result is false.
    // Otherwise only the text from character 40 on is logged.
    if (warnings.size() == lengthBefore) return false;
    ErrorLog.Printf("Graphics: capability check\n%s", warnings.c_str() + lengthBefore);
    return true;
}

bool IsPlatformMissing() { return platformMissing; }

}  // namespace Graphics

namespace {

enum class Creation { Made, Refused, Failed };  // Failed: the partly made objects must go

Creation CreateUnderLock(void* window, const Setup* setup) {
    ScopedLock lock(RenderLock);
    if (frameFlags.failed) return Creation::Refused;
    // Set before the work and cleared once the device exists, so a failed attempt is remembered
    // and the check above refuses another.
    frameFlags.failed = true;
    if (ready || !window) return Creation::Refused;

    std::string message;
    if (!Graphics::ValidateSetup(setup, message)) {
        ErrorLog.Printf("Graphics: %s\n", message.c_str());
        return Creation::Failed;
    }
    activeSetup = *setup;
    // A window shares the desktop's depth, whatever the set-up asked for: a 16-bit desktop makes
    // colour32 false.
    if (!activeSetup.fullscreen) activeSetup.colour32 = DesktopBitsPerPixel() == 32;

    platform = Direct3DCreate9(D3D_SDK_VERSION);
    if (!platform) {
        ErrorLog.Write("Graphics: Direct3DCreate9 failed\n");
        return Creation::Failed;
    }
    backBufferFormat = PickBackBufferFormat();
    const HWND hwnd = static_cast<HWND>(window);
    FillPresentParameters(hwnd, PickDepthFormat());
    // The stencil wish comes from the caller's set-up, since activeSetup may have lost it in the
    // first tries.
    if (!CreateWithRetries(hwnd) && !CreateAtSixteenBits(hwnd, setup->stencil)) return Creation::Failed;

    const D3DVIEWPORT9 viewport{0, 0, activeSetup.width, activeSetup.height, 0.0f, 1.0f};
    device->SetViewport(&viewport);
    frameFlags.failed = false;
    ready = true;
    Graphics::SetDefaultDeviceStates();
    return Creation::Made;
}

}  // namespace

namespace Graphics {

bool CreateDevice(void* window, const Setup* setup) {
    const Creation creation = CreateUnderLock(window, setup);
    // After the lock is left: the release runs the shutdown callbacks, which must not run under it.
    if (creation == Creation::Failed) ReleaseDevice();
    return creation == Creation::Made;
}

void ReleaseDevice() {
    // Runs before the lock is taken and before the device pointer is cleared, so callbacks can
    // still reach the device when there is one.
    FireShutdown();
    ScopedLock lock(RenderLock);
    // The device goes before the platform object that made it. Either may be null after a failed
    // creation.
    if (device) device->Release();
    device = nullptr;
    if (platform) platform->Release();
    platform = nullptr;
    ready = false;
    // A scene left open belonged to the released device.
    frameFlags.inScene = false;
}

// Does nothing when no device is left, and lets no exception out.
void ReleaseAtExit() {
    if (!device) return;
    try {
        ReleaseDevice();
    } catch (...) {}
}

bool BeginFrame(float, bool, bool resetAllowed) { return D3D9::BeginFrameWith(liveFrameOps, resetAllowed); }

void EndScene() {
    if (!frameFlags.inScene) return;
    device->EndScene();
    frameFlags.inScene = false;
}

// Hands the device's result back unchanged, so a lost device shows up as a failure code for the
// caller.
int32_t Present() {
    if (!device) return D3DERR_INVALIDCALL;
    return device->Present(nullptr, nullptr, nullptr, nullptr);
}

void Clear(PackedColor colour, bool clearColour, bool clearDepth, bool clearStencil) {
    if (!ready || IsDeviceLost()) return;
    DWORD flags = 0;
    if (clearColour) flags |= D3DCLEAR_TARGET;
    if (clearDepth) flags |= D3DCLEAR_ZBUFFER;
    // Direct3D rejects the whole clear when stencil is asked for without a stencil buffer, so the
    // request is dropped and colour and depth still clear.
    if (clearStencil && HasStencil()) flags |= D3DCLEAR_STENCIL;
    device->Clear(0, nullptr, flags, colour, 1.0f, 0);
}

bool HasFailed() { return frameFlags.failed; }
bool IsReady() { return ready; }
const Setup* GetSetup() { return &activeSetup; }
bool Is32Bit() { return activeSetup.colour32; }
bool HasStencil() { return activeSetup.stencil; }
uint32_t TextureMemory() { return device ? device->GetAvailableTextureMem() : 0; }

}  // namespace Graphics

namespace D3D9 {

CooperativeLevel DeviceFrameOps::TestCooperativeLevel() {
    const HRESULT level = device->TestCooperativeLevel();
    if (level == D3D_OK) return CooperativeLevel::Ready;
    if (level == D3DERR_DEVICELOST) return CooperativeLevel::Lost;
    if (level == D3DERR_DEVICENOTRESET) return CooperativeLevel::NeedsReset;
    // Any other result, such as an internal driver error, counts as a device that cannot be
    // brought back.
    return CooperativeLevel::Unusable;
}

bool DeviceFrameOps::BeginScene() { return SUCCEEDED(device->BeginScene()); }

ResetResult DeviceFrameOps::Reset() {
    ScopedLock lock(RenderLock);
    // Before every attempt, since objects may have been made while the device was lost; a buffer
    // still locked keeps its object, and the reset waits for a later frame.
    if (!ReleaseDefaultPool()) return ResetResult::Retry;
    D3DPRESENT_PARAMETERS parameters = presentParameters;
    const HRESULT result = device->Reset(&parameters);
    if (SUCCEEDED(result)) {
        RecreateDefaultPool();
        return ResetResult::Done;
    }
    // These two end the attempts; other failures, such as the device being lost again, leave the
    // reset to be tried later.
    if (result == D3DERR_DRIVERINTERNALERROR || result == D3DERR_OUTOFVIDEOMEMORY) return ResetResult::Permanent;
    return ResetResult::Retry;
}

// Gives up the processor for a tenth of a second instead of polling the lost device in a tight
// loop.
void DeviceFrameOps::WaitWhileLost() { Sleep(100); }

void DeviceFrameOps::RestoreDeviceStates() { Graphics::SetDefaultDeviceStates(); }

// Takes the operations as a parameter but uses this file's frame flags. The check comes first
// because the methods of DeviceFrameOps use the device without testing it.
bool BeginFrameWith(FrameDevice& ops, bool resetAllowed) {
    if (!device) return false;
    return BeginDeviceFrame(ops, frameFlags, resetAllowed);
}

}  // namespace D3D9
