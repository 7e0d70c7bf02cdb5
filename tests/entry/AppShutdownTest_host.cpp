#include "app/ScriptedInput.h"
#include "entry/App.h"
#include "tests/app/ScriptedDevicesFixture_host.h"

#include <gtest/gtest.h>

namespace {

// A controller left to the process's exit stays acquired for a window that no longer exists.
TEST(AppShutdownTest, ReleasesTheAttachedController) {
    StartScriptedDevices();
    ASSERT_TRUE(ScriptedInput::Joystick().exists);
    App::Shutdown(false);
    EXPECT_FALSE(ScriptedInput::Joystick().exists);
    ReleaseScriptedDevices();
}

}  // namespace
