/*
 * Decides from the device's cooperative level whether a frame may be drawn: a ready device opens
 * its scene at once, a lost one waits and skips the frame, and a resettable one is reset before
 * its scene opens.
 */
#include "render/FrameBegin.h"

#include "render/DeviceCallbacks.h"

bool BeginDeviceFrame(FrameDevice& device, FrameFlags& flags, bool resetAllowed) {
    if (flags.inScene) return false;

    const CooperativeLevel level = device.TestCooperativeLevel();
    if (level == CooperativeLevel::Ready) {
        if (!device.BeginScene()) return false;
        Graphics::SetDeviceLost(false);
        flags.inScene = true;
        return true;
    }

    // Set before the reset is tried, so a refused or failed reset leaves the device marked lost.
    Graphics::SetDeviceLost(true);
    if (level == CooperativeLevel::Lost) {
        device.WaitWhileLost();
        return false;
    }
    if (level != CooperativeLevel::NeedsReset || !resetAllowed) return false;

    const ResetResult reset = device.Reset();
    if (reset == ResetResult::Permanent) {
        flags.failed = true;
        return false;
    }
    if (reset != ResetResult::Done || !device.BeginScene()) return false;
    Graphics::SetDeviceLost(false);
    flags.inScene = true;
    device.RestoreDeviceStates();
    return true;
}
