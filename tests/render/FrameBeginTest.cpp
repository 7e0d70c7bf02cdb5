/*
 * Drives BeginDeviceFrame through a scripted device to check when a frame may start and how a lost
 * device comes back. A test sets the level and reset answer, begins a frame, then reads the flags,
 * the counters and the shared call log. The log is written by both the device and the registered
 * callbacks, so it shows their relative order. The callback lists and the lost flag outlive a
 * test, which is why the fixture clears them.
 */
#include "render/FrameBegin.h"

#include <gtest/gtest.h>

#include <string>

#include "render/DeviceCallbacks.h"

namespace {

// Each entry ends in a space, so a whole sequence can be compared as one string.
std::string calls;
void LostA() { calls += "lostA "; }
void LostB() { calls += "lostB "; }
void ResetA() { calls += "resetA "; }
void ResetB() { calls += "resetB "; }

// A device whose cooperative level and reset answers are scripted.
class ScriptedDevice : public FrameDevice {
public:
    CooperativeLevel level = CooperativeLevel::Ready;
    ResetResult resetResult = ResetResult::Done;
    bool sceneBegins = true;
    int waits = 0, resets = 0, restores = 0;

    CooperativeLevel TestCooperativeLevel() override { return level; }
    bool BeginScene() override { return sceneBegins; }
    ResetResult Reset() override {
        ++resets;
        calls += "reset ";
        return resetResult;
    }
    void WaitWhileLost() override { ++waits; }
    void RestoreDeviceStates() override {
        ++restores;
        calls += "restore ";
    }
};

class FrameBeginTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    // The callbacks and the lost flag are global: left in place, they would run in, or change the
    // outcome of, the next test.
    void TearDown() override {
        DeviceLostCallbacks.Clear();
        DeviceResetCallbacks.Clear();
        Graphics::SetDeviceLost(false);
    }
};

TEST_F(FrameBeginTest, ASceneStillOpenRefusesTheNextFrame) {
    ScriptedDevice device;
    FrameFlags flags;
    EXPECT_TRUE(BeginDeviceFrame(device, flags, true));
    // The first call left inScene set, and that alone refuses this one, as the device still
    // answers Ready.
    EXPECT_FALSE(BeginDeviceFrame(device, flags, true));
    flags.inScene = false;  // the scene ended
    EXPECT_TRUE(BeginDeviceFrame(device, flags, true));
}

TEST_F(FrameBeginTest, LostFramesFireOnceAndAResetRestoresTheDevice) {
    Graphics::OnDeviceLost(LostA);
    Graphics::OnDeviceLost(LostB);
    Graphics::OnDeviceReset(ResetA);
    Graphics::OnDeviceReset(ResetB);
    ScriptedDevice device;
    FrameFlags flags;

    device.level = CooperativeLevel::Lost;
    // Five lost frames wait five times, yet the lost callbacks run only on the first, as the log
    // below shows.
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(BeginDeviceFrame(device, flags, true));
    EXPECT_EQ(device.waits, 5);
    EXPECT_TRUE(Graphics::IsDeviceLost());

    device.level = CooperativeLevel::NeedsReset;
    EXPECT_FALSE(BeginDeviceFrame(device, flags, false));  // reset not allowed
    EXPECT_EQ(device.resets, 0);
    // Retry refuses the frame but leaves failed clear, so a later frame can try again.
    device.resetResult = ResetResult::Retry;
    EXPECT_FALSE(BeginDeviceFrame(device, flags, true));
    EXPECT_FALSE(flags.failed);
    device.resetResult = ResetResult::Done;
    EXPECT_TRUE(BeginDeviceFrame(device, flags, true));
    EXPECT_TRUE(flags.inScene);
    EXPECT_FALSE(Graphics::IsDeviceLost());
    // Callbacks run newest first. The two "reset" entries are the Retry and Done attempts; the
    // reset callbacks and the state restore follow only the successful one.
    EXPECT_EQ(calls, "lostB lostA reset reset resetB resetA restore ");

    flags.inScene = false;
    device.level = CooperativeLevel::Ready;
    EXPECT_TRUE(BeginDeviceFrame(device, flags, true));
    // Still 1 from the earlier reset: an ordinary frame does not restore the states again.
    EXPECT_EQ(device.restores, 1);
}

TEST_F(FrameBeginTest, APermanentResetFailureEndsTheGame) {
    ScriptedDevice device;
    FrameFlags flags;
    device.level = CooperativeLevel::NeedsReset;
    device.resetResult = ResetResult::Permanent;
    EXPECT_FALSE(BeginDeviceFrame(device, flags, true));
    EXPECT_TRUE(flags.failed);
    EXPECT_FALSE(flags.inScene);
}

TEST_F(FrameBeginTest, AnUnusableDeviceIsLostWithoutWaitingOrResetting) {
    ScriptedDevice device;
    FrameFlags flags;
    device.level = CooperativeLevel::Unusable;
    EXPECT_FALSE(BeginDeviceFrame(device, flags, true));
    EXPECT_TRUE(Graphics::IsDeviceLost());
    // The sum is zero only if both counters are, since neither ever goes down.
    EXPECT_EQ(device.waits + device.resets, 0);
    // The level recovers: the frame begins and the device is no longer lost.
    device.level = CooperativeLevel::Ready;
    EXPECT_TRUE(BeginDeviceFrame(device, flags, true));
    EXPECT_FALSE(Graphics::IsDeviceLost());
}

}  // namespace
