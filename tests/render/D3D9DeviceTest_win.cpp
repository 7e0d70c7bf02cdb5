/*
 * Tests the Direct3D 9 device from the capability check through creation, frames and reset to
 * release. Tests of the fixture open a window, create a device from WindowedSetup and compare the
 * device's render states, pixels and callback order with fixed expectations, and TearDown releases
 * the device and empties the global callback lists. Creations that are refused leave a lasting
 * failed state, so those cases run in child processes that report through their exit code.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "core/ScopedLock.h"
#include "render/D3D9Private.h"
#include "render/DeviceCallbacks.h"
#include "render/DeviceCaps.h"
#include "render/Graphics.h"
#include "render/RenderLock.h"
#include "tests/render/D3D9TestSupport_win.h"

namespace {

constexpr uint32_t Width = 320;
constexpr uint32_t Height = 240;

::Setup WindowedSetup(bool stencil) {
    ::Setup setup{};
    // A common starting point for the tests; the one that clears and reads back replaces the
    // vertex processing with the mode that CheckCaps chose.
    setup.colour32 = true;
    setup.width = Width;
    setup.height = Height;
    setup.vertexProcessing = VertexProcessing::Mixed;
    setup.multithreaded = true;
    setup.vsync = false;
    setup.stencil = stencil;
    return setup;
}

// The callbacks are plain functions without an argument, so they record their order in this
// global, which SetUp empties before each test of the fixture.
std::string calls;
void LostA() { calls += "lostA "; }
void LostB() { calls += "lostB "; }
void ResetA() { calls += "resetA "; }
void ResetB() { calls += "resetB "; }
void Shutdown() { calls += "shutdown "; }

class D3D9DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    void TearDown() override {
        // The device goes before the lists are cleared, so shutdown callbacks are still registered
        // when it is released. The lists outlive a test, and without clearing them its callbacks
        // would also run in the next one.
        Graphics::ReleaseDevice();
        DeviceLostCallbacks.Clear();
        DeviceResetCallbacks.Clear();
        ShutdownCallbacks.Clear();
    }
    // As a member the window is destroyed after TearDown, so it outlasts the device that draws
    // into it.
    TestWindow window{static_cast<int>(Width), static_cast<int>(Height)};
};

TEST_F(D3D9DeviceTest, CapabilityCheckChoosesTheVertexProcessing) {
    // What the adapter reports, read here on its own: vertex shaders 3 or above give hardware
    // processing, 1 and 2 mixed, none software; without extended declaration types, software.
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DCAPS9 caps{};
    ASSERT_TRUE(SUCCEEDED(d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps)));
    // The capabilities were copied into caps, so the interface is no longer needed.
    d3d->Release();
    const uint32_t vertexShaders = D3DSHADER_VERSION_MAJOR(caps.VertexShaderVersion);
    uint32_t expected = vertexShaders >= 3   ? VertexProcessing::Hardware
                        : vertexShaders >= 1 ? VertexProcessing::Mixed
                                             : VertexProcessing::Software;
    if (caps.DeclTypes == 0) expected = VertexProcessing::Software;
    const bool pixelShaders = D3DSHADER_VERSION_MAJOR(caps.PixelShaderVersion) != 0;
    const bool volumeMaps = (caps.TextureCaps & D3DPTEXTURECAPS_VOLUMEMAP) != 0;

    uint32_t mode = 99;
    std::string warnings;
    Graphics::CheckCaps(mode, warnings);
    EXPECT_FALSE(Graphics::IsPlatformMissing());
    EXPECT_EQ(mode, expected) << "vertex shaders " << vertexShaders << ", declaration types " << caps.DeclTypes;
    EXPECT_EQ(Graphics::PixelShadersAvailable, pixelShaders) << warnings;
    EXPECT_EQ(Graphics::VolumeTexturesAvailable, volumeMaps) << warnings;
    // The warning must be there exactly when pixel shaders are missing, neither more nor less
    // often.
    EXPECT_EQ(warnings.find(DeviceCaps::NoPixelShadersWarning) != std::string::npos, !pixelShaders) << warnings;
}

TEST_F(D3D9DeviceTest, ClearsAndReadsTheColourBack) {
    ASSERT_NE(window.Handle(), nullptr);
    uint32_t mode = 0;
    std::string warnings;
    Graphics::CheckCaps(mode, warnings);
    ::Setup setup = WindowedSetup(false);
    setup.vertexProcessing = mode;
    ASSERT_TRUE(Graphics::CreateDevice(window.Handle(), &setup));
    EXPECT_TRUE(Graphics::IsReady());
    EXPECT_FALSE(Graphics::HasFailed());
    EXPECT_EQ(Graphics::GetSetup()->width, Width);
    EXPECT_GT(Graphics::TextureMemory(), 0u);

    ASSERT_TRUE(Graphics::BeginFrame(0.01f, true, true));
    EXPECT_FALSE(Graphics::BeginFrame(0.01f, true, true));  // the scene is still open
    const PackedColor colour = PackColor(1.0f, 0.5f, 0.25f, 1.0f);
    // Channels are cut off, not rounded: 0.5 * 255 = 127.5 gives 0x7F and 0.25 * 255 = 63.75 gives
    // 0x3F.
    EXPECT_EQ(colour, 0xFFFF7F3Fu);  // 0xAARRGGBB
    Graphics::Clear(colour, true, true, false);
    Graphics::Begin2DFullScreen();
    Graphics::SetRenderFlag(RenderFlag::Wireframe, true);
    DWORD fill = 0;
    Graphics::GetDevice()->GetRenderState(D3DRS_FILLMODE, &fill);
    EXPECT_EQ(fill, static_cast<DWORD>(D3DFILL_WIREFRAME));
    Graphics::SetRenderFlag(RenderFlag::Wireframe, false);
    Graphics::GetDevice()->GetRenderState(D3DRS_FILLMODE, &fill);
    EXPECT_EQ(fill, static_cast<DWORD>(D3DFILL_SOLID));
    Graphics::EndScene();
    // Alpha is masked out because a back buffer format need not store it. The pixels are read
    // before Present, since what the back buffer holds afterwards depends on the swap effect.
    EXPECT_EQ(ReadBackBufferPixel(0, 0) & 0x00FFFFFF, colour & 0x00FFFFFF);
    EXPECT_EQ(ReadBackBufferPixel(Width - 1, Height - 1) & 0x00FFFFFF, colour & 0x00FFFFFF);
    EXPECT_EQ(Graphics::Present(), D3D_OK);
    EXPECT_TRUE(Graphics::BeginFrame(0.01f, true, true));
    Graphics::EndScene();
}

TEST_F(D3D9DeviceTest, DefaultStatesAndThe2DProjection) {
    ::Setup setup = WindowedSetup(false);
    ASSERT_TRUE(Graphics::CreateDevice(window.Handle(), &setup));
    IDirect3DDevice9* device = Graphics::GetDevice();
    DWORD value = 0;
    device->GetRenderState(D3DRS_ZENABLE, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DZB_TRUE));
    // Direct3D itself starts with blending off and an alpha test that always passes, so this value
    // and the D3DCMP_NOTEQUAL below show that the device setup ran.
    device->GetRenderState(D3DRS_ALPHABLENDENABLE, &value);
    EXPECT_EQ(value, 1u);
    device->GetRenderState(D3DRS_COLORWRITEENABLE, &value);
    // One bit for each channel: red 1, green 2, blue 4 and alpha 8.
    EXPECT_EQ(value, 15u);
    device->GetRenderState(D3DRS_CULLMODE, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DCULL_CCW));
    device->GetRenderState(D3DRS_ALPHAFUNC, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DCMP_NOTEQUAL));
    device->GetRenderState(D3DRS_ZFUNC, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DCMP_LESSEQUAL));
    device->GetTextureStageState(1, D3DTSS_COLOROP, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DTOP_DISABLE));

    // A small viewport first, so that Begin2DFullScreen has something to replace.
    Graphics::SetViewport({10, 20, 30, 40});
    Graphics::Begin2DFullScreen();
    D3DVIEWPORT9 viewport{};
    device->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, Width);
    EXPECT_EQ(viewport.Height, Height);
    EXPECT_EQ(viewport.X, 0u);
    EXPECT_FLOAT_EQ(viewport.MaxZ, 1.0f);
    D3DMATRIX projection{};
    device->GetTransform(D3DTS_PROJECTION, &projection);
    // Pixels map to clip space with y pointing down: x = 0 gives -1 and x = 320 gives 320 * 2 /
    // 320 - 1 = 1, while y = 0 gives 1 and y = 240 gives -1.
    EXPECT_FLOAT_EQ(projection._11, 2.0f / Width);
    EXPECT_FLOAT_EQ(projection._22, -2.0f / Height);
    EXPECT_FLOAT_EQ(projection._41, -1.0f);
    EXPECT_FLOAT_EQ(projection._42, 1.0f);
}

TEST_F(D3D9DeviceTest, AResetKeepsTheCallbackOrderAndTheDeviceWorking) {
    ::Setup setup = WindowedSetup(false);
    ASSERT_TRUE(Graphics::CreateDevice(window.Handle(), &setup));
    Graphics::OnDeviceLost(LostA);
    Graphics::OnDeviceLost(LostB);
    Graphics::OnDeviceReset(ResetA);
    Graphics::OnDeviceReset(ResetB);
    Graphics::OnShutdown(Shutdown);
    // Set to differ from the default, so that the solid fill found after the reset proves the
    // defaults were applied again.
    Graphics::SetRenderFlag(RenderFlag::Wireframe, true);

    ScriptedLevels ops{CooperativeLevel::NeedsReset};
    ASSERT_TRUE(D3D9::BeginFrameWith(ops, true));
    // Both lists run from the last registered callback to the first, and the lost callbacks finish
    // before any reset callback starts.
    EXPECT_EQ(calls, "lostB lostA resetB resetA ");
    EXPECT_FALSE(Graphics::IsDeviceLost());
    DWORD fill = 0;
    Graphics::GetDevice()->GetRenderState(D3DRS_FILLMODE, &fill);
    EXPECT_EQ(fill, static_cast<DWORD>(D3DFILL_SOLID));  // defaults restored after the reset

    Graphics::Clear(0xFF00FF00, true, true, false);
    Graphics::EndScene();
    EXPECT_EQ(ReadBackBufferPixel(5, 5) & 0x00FFFFFF, 0x0000FF00u);
    // Released here and not left to TearDown, so that the shutdown callback can be checked.
    Graphics::ReleaseDevice();
    EXPECT_EQ(calls, "lostB lostA resetB resetA shutdown ");
    EXPECT_FALSE(Graphics::IsReady());
}

TEST_F(D3D9DeviceTest, StencilRequestAndASecondDevice) {
    // The second round shows that an ordinary release, unlike a refused creation, lets a new
    // device be made.
    for (int round = 0; round < 2; ++round) {
        ::Setup setup = WindowedSetup(true);
        ASSERT_TRUE(Graphics::CreateDevice(window.Handle(), &setup)) << round;
        EXPECT_TRUE(Graphics::HasStencil());  // D24S8 is there under every driver we run on
        EXPECT_TRUE(Graphics::Is32Bit());
        Graphics::ReleaseDevice();
        EXPECT_FALSE(Graphics::IsReady());
        EXPECT_FALSE(Graphics::BeginFrame(0.01f, true, true));  // no device, no frame
    }
}

// A refused creation leaves the device failed for good, so each case runs in a process of its own.
TEST(D3D9DeviceDeathTest, RefusedCreationsFailForGood) {
    // The leading :: matters inside a test, where plain Setup would name a private member of
    // ::testing::Test.
    const ::Setup setup = WindowedSetup(false);
    // Without a window the creation fails, and a second attempt with a valid window must be
    // refused as well. The child exits with 0 only when the whole condition holds.
    EXPECT_EXIT(
        {
            TestWindow window(64, 64);
            const bool created = Graphics::CreateDevice(nullptr, &setup);
            std::exit(!created && Graphics::HasFailed() && !Graphics::CreateDevice(window.Handle(), &setup) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // A missing setup fails in the same way as a missing window.
    EXPECT_EXIT(
        {
            TestWindow window(64, 64);
            const bool created = Graphics::CreateDevice(window.Handle(), nullptr);
            std::exit(!created && Graphics::HasFailed() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Asking for a second device is refused too, but here the first device must stay ready.
    EXPECT_EXIT(
        {
            TestWindow window(64, 64);
            const bool first = Graphics::CreateDevice(window.Handle(), &setup);
            const bool second = Graphics::CreateDevice(window.Handle(), &setup);
            std::exit(first && !second && Graphics::IsReady() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Whether another thread could take the RenderLock while the shutdown callbacks ran: it waits up
// to two seconds for a thread that takes it.
bool renderLockFree = false;
void ProbeRenderLock() {
    // Static because the detached thread may still be waiting for the lock after this function has
    // returned.
    static std::atomic<bool> entered{false};
    // Detached, not joined: if the caller did hold the RenderLock, a join would wait for a thread
    // that can never get it.
    std::thread([] {
        ScopedLock lock(RenderLock);
        entered = true;
    }).detach();
    // 200 rounds of 10 ms make the two seconds; the loop ends early once the thread is in.
    for (int i = 0; i < 200 && !entered; ++i) Sleep(10);
    renderLockFree = entered;
}

TEST(D3D9DeviceDeathTest, AFailedCreationRunsTheShutdownCallbacksOutsideTheRenderLock) {
    // The null setup makes the creation fail, which runs ProbeRenderLock as a shutdown callback on
    // the way out; its result is read after CreateDevice returns.
    EXPECT_EXIT(
        {
            TestWindow window(64, 64);
            Graphics::OnShutdown(ProbeRenderLock);
            const bool created = Graphics::CreateDevice(window.Handle(), nullptr);
            std::exit(!created && renderLockFree ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
