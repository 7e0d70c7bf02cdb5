#pragma once

#include "app/AppGlobals.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScriptedInput.h"
#include "render/BufferBinding.h"
#include "render/DeviceCallbacks.h"
#include "render/Graphics.h"
#include "render/Setup.h"

#include <gtest/gtest.h>

// What the editor screen runs on in a test: a 64 by 48 OpenGL device of the host (the screen's
// proportions, which the pick ray assumes) and scripted keys and mouse.
namespace editor_screen {

inline void Start() {
    ::Setup setup{};
    setup.colour32 = true;
    setup.width = 64;
    setup.height = 48;
    ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
    ScriptedInput::Reset();
    AppActive = true;
    ASSERT_TRUE(Keyboard::Start(nullptr, nullptr, false));
    ASSERT_TRUE(Mouse::Start(nullptr, true));
}

inline void Stop() {
    Mouse::Release();
    Keyboard::Release();
    AppActive = false;
    Graphics::ForgetBoundBuffers();
    Graphics::ReleaseDevice();
    ShutdownCallbacks.Clear();
}

}  // namespace editor_screen
