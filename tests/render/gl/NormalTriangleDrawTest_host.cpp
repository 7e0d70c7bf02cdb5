#include "render/NormalTriangleDraw.h"

#include "render/RenderStates.h"
#include "tests/render/gl/GLPixel_host.h"
#include "tests/render/gl/GLTestDevice_host.h"

namespace {

// 0xBBGGRR, alpha masked off.
constexpr uint32_t kCyan = 0x00FFFF00u;

uint32_t ColourAt(int x, int y) { return PixelAt(x, y) & 0x00FFFFFFu; }

class NormalTriangleDraw : public GLDeviceTestBase {
protected:
    void SetUp() override {
        GLDeviceTestBase::SetUp();
        Graphics::Clear(0xFF000000, true, true, false);
        Graphics::SetRenderFlag(RenderFlag::DepthTest, false);
        Graphics::SetCullMode(CullMode::None);
    }
};

// Identity view and projection: world x and y are the screen's -1..1 square.
TEST_F(NormalTriangleDraw, FillsTheTriangleInTranslucentYellow) {
    BeginNormalTriangles();
    DrawNormalTriangle({-1, -1, 0}, {1, -1, 0}, {0, 1, 0}, {0, 0, 1}, 0.01f, false);
    // Half transparent over black: half yellow.
    const uint32_t fill = ColourAt(16, 20);
    EXPECT_NEAR(0x80, static_cast<int>(fill & 0xFF), 2);
    EXPECT_NEAR(0x80, static_cast<int>(fill >> 8 & 0xFF), 2);
    EXPECT_EQ(0u, fill >> 16);
    EXPECT_EQ(0u, ColourAt(1, 1));
}

TEST_F(NormalTriangleDraw, DrawsTheNormalFromTheCentroidInCyan) {
    BeginNormalTriangles();
    // A small triangle on the left, its normal pointing right across the screen's middle row.
    DrawNormalTriangle({-0.95f, -0.05f, 0}, {-0.85f, -0.05f, 0}, {-0.9f, 0.05f, 0}, {1, 0, 0}, 0.0f, true);
    int cyan = 0;
    for (int y = 13; y <= 19; ++y) {
        cyan += ColourAt(12, y) == kCyan;
    }
    EXPECT_EQ(1, cyan);
    EXPECT_EQ(0u, ColourAt(24, 16));
}

}  // namespace
