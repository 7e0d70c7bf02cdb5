/*
 * Pushes two screens onto the state stack and applies the settings twice, expecting both the top
 * screen and the covered one to count two changes.
 */
#include "app/Settings.h"
#include "app/StateStack.h"
#include "tests/app/CountingScreen.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsApply, EveryStackedScreenHearsOfTheChange) {
    int bottom = 0, top = 0;
    StateStack& stack = StateStack::Get();
    stack.Push(new CountingScreen(bottom));
    stack.Push(new CountingScreen(top));
    for (uint32_t quality : {0u, 3u}) {
        Settings::Values().shaderQuality = quality;
        Settings::Apply();
    }
    EXPECT_EQ(bottom, 2);
    EXPECT_EQ(top, 2);
    stack.Shutdown();
}

}  // namespace
