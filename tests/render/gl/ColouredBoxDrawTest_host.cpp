#include "render/ColouredBoxDraw.h"

#include "tests/render/gl/GLTestDevice_host.h"

#include <algorithm>

namespace {

constexpr int kSize = 32;  // the test device's width and height

class ColouredBoxDraw : public GLDeviceTestBase {
protected:
    void SetUp() override {
        GLDeviceTestBase::SetUp();
        Graphics::Clear(0xFF000000, true, true, false);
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
            const uint32_t pixel = PixelAt(x, y);
            if ((pixel & 0x00FFFFFF) != 0) {
                ++lit;
                reddest = std::max<int>(reddest, static_cast<int>(pixel & 0xFF));
            }
        }
    }
    // The front faces cover the middle half of the screen, shaded between the corner colours.
    EXPECT_GT(lit, kSize * kSize / 8);
    EXPECT_LT(lit, kSize * kSize / 2);
    EXPECT_GT(reddest, 128);
}

}  // namespace
