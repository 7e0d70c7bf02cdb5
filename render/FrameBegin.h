#pragma once

// The start of a frame on a device that can be lost: the state machine of Graphics::BeginFrame
// over the few device operations it needs, so that every device runs the same recovery.

// Unusable: neither ready, lost nor resettable (a driver error); the frame is simply skipped.
enum class CooperativeLevel { Ready, Lost, NeedsReset, Unusable };
enum class ResetResult { Done, Permanent, Retry };  // Permanent: the device cannot come back

class FrameDevice {
public:
    virtual ~FrameDevice() = default;
    virtual CooperativeLevel TestCooperativeLevel() = 0;
    virtual bool BeginScene() = 0;
    virtual ResetResult Reset() = 0;         // with the present parameters of the creation
    virtual void WaitWhileLost() = 0;        // a pause before the next try
    virtual void RestoreDeviceStates() = 0;  // the default states, after a reset
};

struct FrameFlags {
    bool inScene = false;  // a scene was begun and not yet ended
    bool failed = false;   // permanent failure: the main loop ends
};

// Returns true when a scene is open and may be drawn. A scene still open fails; a lost device
// marks itself lost (firing the lost callbacks once) and waits; a device that can be reset is
// reset when allowed, fires the reset callbacks and gets its default states back. A reset that
// fails permanently sets failed; every other failure is tried again on the next frame.
bool BeginDeviceFrame(FrameDevice& device, FrameFlags& flags, bool resetAllowed);
