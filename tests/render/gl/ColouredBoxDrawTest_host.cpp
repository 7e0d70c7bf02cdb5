#include "render/ColouredBoxDraw.h"

#include "render/Graphics.h"
#include "render/Immediate.h"
#include "render/gl/GLHeaders.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSize = 32;

class ColouredBoxDraw : public ::testing::Test {
protected:
    void SetUp() override {
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = kSize;
        setup.height = kSize;
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
        Graphics::Clear(0xFF000000, true, true, false);
    }
    void TearDown() override {
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
    }
};

TEST_F(ColouredBoxDraw, DrawsTheCornerColoursWithCounterClockwiseCulling) {
    Graphics::SetCullMode(CullMode::None);
    // Identity world, view and projection: the box spans the middle of the unit square on screen.
    DrawColouredBox({-0.5f, -0.5f, -0.5f}, 1.0f, Matrix4::Identity());
    EXPECT_EQ(Graphics::GetCullMode(), CullMode::CullCounterClockwise);

    int lit = 0;
    int reddest = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            GLubyte rgba[4] = {};
            glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            if (rgba[0] + rgba[1] + rgba[2] > 0) {
                ++lit;
                reddest = std::max<int>(reddest, rgba[0]);
            }
        }
    }
    // The front faces cover the middle half of the screen, shaded between the corner colours.
    EXPECT_GT(lit, kSize * kSize / 8);
    EXPECT_LT(lit, kSize * kSize / 2);
    EXPECT_GT(reddest, 128);
}

}  // namespace
