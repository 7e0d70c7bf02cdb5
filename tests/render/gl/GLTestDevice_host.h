/*
 * Gives derived tests a small OpenGL device: SetUp creates it, and TearDown forgets the bound
 * buffers, releases the device and then clears the shutdown callbacks, which the release still
 * needs in place.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "render/BufferBinding.h"
#include "render/Graphics.h"
#include "render/gl/GLHeaders.h"
#include "tests/render/gl/GLPixel_host.h"

// A 32 by 32 OpenGL device on the host's stand-in context for each test.
class GLDeviceTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = 32;
        setup.height = 32;
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
    }
    void TearDown() override {
        Graphics::ForgetBoundBuffers();
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
    }
};
