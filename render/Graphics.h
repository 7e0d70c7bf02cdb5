#pragma once

#include <cstdint>
#include <string>

#include "render/DeviceCallbacks.h"
#include "render/PackedColor.h"
#include "render/RenderLock.h"
#include "render/RenderStates.h"
#include "render/Setup.h"

// The render device: one per process, reached only through these functions. The program is built
// with one back end; both offer the same operations. Boolean results are true on success.
namespace Graphics {

// Start-up check before the device exists: writes the vertex-processing mode for the device and
// appends warnings for the user. True when the warnings should be shown (or the platform is
// missing).
bool CheckCaps(uint32_t& vertexProcessing, std::string& warnings);
// True when the capability check found no graphics platform; no device is then created.
bool IsPlatformMissing();
// A null setup fails with "Invalid pointer passed for Setup struct."; else the message is emptied.
bool ValidateSetup(const Setup* setup, std::string& message);
// Creates the device for the window (an HWND on Windows; the host stand-in ignores it) and
// applies the default states. A failure leaves HasFailed set.
bool CreateDevice(void* window, const Setup* setup);
// Fires the shutdown callbacks, then releases the device under the RenderLock. Safe after a failed
// creation.
void ReleaseDevice();
// At process exit: releases a device that still exists, swallowing every exception.
void ReleaseAtExit();

// Opens the frame's scene; false when nothing may be drawn this frame (a scene still open, a lost
// device, a reset that did not succeed).
bool BeginFrame(float frameTime, bool countFrame, bool resetAllowed);
// Ends the open scene, if any (the OpenGL device flushes).
void EndScene();
// Shows the back buffer. 0 when it was shown, as Direct3D reports success; otherwise the platform's
// failure code (-1 where the platform gives none). Callers may ignore it.
int32_t Present();
// Nothing while the device is not ready or lost. Colour to the packed colour, depth to 1, stencil
// to 0 (only when asked and the device has a stencil buffer).
void Clear(PackedColor colour, bool clearColour, bool clearDepth, bool clearStencil);

bool HasFailed();         // a permanent failure: the main loop ends
bool IsReady();           // the device exists
const Setup* GetSetup();  // the device's copy of the set-up record
bool Is32Bit();
bool HasStencil();
uint32_t TextureMemory();  // available texture memory in bytes, 0 without a device
// Fixed-function stage defaults, then SetDefaultRenderStates; nothing without a usable device.
void SetDefaultDeviceStates();

}  // namespace Graphics
