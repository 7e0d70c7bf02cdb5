/*
 * Pins down the order and timing of the device lost and reset callbacks, with no device needed.
 * Each callback appends its letter to one shared string, which then reads as the order of the
 * calls. The string is cleared before each test and the static lists after it.
 */
#include "render/DeviceCallbacks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string calls;
void A() { calls += 'A'; }
void B() { calls += 'B'; }
void C() { calls += 'C'; }
void RemovesItself() {
    calls += 'R';
    Graphics::RemoveDeviceLost(RemovesItself);
}

class DeviceCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    // The lists are emptied before the lost state is reset, so that change has no callbacks left
    // to run.
    void TearDown() override {
        DeviceLostCallbacks.Clear();
        DeviceResetCallbacks.Clear();
        Graphics::SetDeviceLost(false);
    }
};

// "ABA" reads the same both ways; the proof of order is the second run, where "BA" shows that the
// newer A went. Losing the older one would give "AB".
TEST_F(DeviceCallbacksTest, NewestRunsFirstAndRemovalTakesTheFirstMatch) {
    Graphics::OnDeviceLost(A);
    Graphics::OnDeviceLost(B);
    Graphics::OnDeviceLost(A);
    Graphics::FireDeviceLost();
    EXPECT_EQ(calls, "ABA");

    calls.clear();
    Graphics::RemoveDeviceLost(A);  // the newer A, at the front
    Graphics::RemoveDeviceLost(C);  // absent: nothing
    Graphics::FireDeviceLost();
    EXPECT_EQ(calls, "BA");

    calls.clear();
    Graphics::OnDeviceReset(A);
    Graphics::OnDeviceReset(B);
    Graphics::RemoveDeviceReset(B);
    Graphics::FireDeviceReset();
    EXPECT_EQ(calls, "A");
}

// The first run gives "BRA": A, next after the callback that removed itself, is still reached. The
// second gives "BA".
TEST_F(DeviceCallbacksTest, ACallbackMayRemoveItselfWhileTheListRuns) {
    Graphics::OnDeviceLost(A);
    Graphics::OnDeviceLost(RemovesItself);
    Graphics::OnDeviceLost(B);
    Graphics::FireDeviceLost();
    Graphics::FireDeviceLost();
    EXPECT_EQ(calls, "BRABA");
}

// Of the five calls only the second and fourth change the state, so A and B run once each.
TEST_F(DeviceCallbacksTest, LostAndResetFireOnlyOnChange) {
    Graphics::OnDeviceLost(A);
    Graphics::OnDeviceReset(B);
    Graphics::SetDeviceLost(false);
    Graphics::SetDeviceLost(true);
    Graphics::SetDeviceLost(true);
    EXPECT_TRUE(Graphics::IsDeviceLost());
    Graphics::SetDeviceLost(false);
    Graphics::SetDeviceLost(false);
    EXPECT_FALSE(Graphics::IsDeviceLost());
    EXPECT_EQ(calls, "AB");
}

}  // namespace
