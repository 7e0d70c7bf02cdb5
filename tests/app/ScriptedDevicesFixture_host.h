#pragma once

#include "app/AppGlobals.h"
#include "app/InputMap.h"
#include "app/Joystick.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScriptedInput.h"

#include <gtest/gtest.h>

// The keyboard, mouse and an attached controller started over the scripted device states, with the
// application active.
inline void StartScriptedDevices() {
    ScriptedInput::Reset();
    ScriptedInput::Joystick().attached = true;
    AppActive = true;
    ASSERT_TRUE(Keyboard::Start(nullptr, nullptr, false));
    ASSERT_TRUE(Mouse::Start(nullptr, true));
    Joystick::Start();
}

inline void ReleaseScriptedDevices() {
    Joystick::Release();
    Mouse::Release();
    Keyboard::Release();
    AppActive = false;
}

// Scripted keyboard, mouse and controller, polled in the frame's order.
class ScriptedDevicesTest : public testing::Test {
protected:
    void SetUp() override { StartScriptedDevices(); }
    void TearDown() override { ReleaseScriptedDevices(); }
    static void Poll(InputMap& map, float dt = 0.02f) {
        Keyboard::Poll();
        Mouse::Poll();
        map.Poll(dt);
    }
};
