#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "render/BufferBinding.h"
#include "render/Graphics.h"
#include "render/gl/GLHeaders.h"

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

    // The pixel counted from the top-left corner, as 0xAABBGGRR.
    static uint32_t PixelAt(int x, int yFromTop) {
        GLubyte rgba[4] = {};
        glReadPixels(x, static_cast<GLint>(Graphics::GetSetup()->height) - 1 - yFromTop, 1, 1, GL_RGBA,
                     GL_UNSIGNED_BYTE, rgba);
        return static_cast<uint32_t>(rgba[0]) | rgba[1] << 8 | rgba[2] << 16 | static_cast<uint32_t>(rgba[3]) << 24;
    }
};
