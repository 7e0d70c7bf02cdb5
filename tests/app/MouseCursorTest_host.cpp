/*
 * Draws the mouse cursor into a 32 by 32 device and reads single pixels back to check where it
 * lands, in which colour and how large. The fixture starts the graphics device before the
 * exclusive mouse and writes a 4 by 4 opaque white image. Each DrawAt then polls the scripted
 * motion and draws one frame.
 */
#include "app/AppGlobals.h"
#include "app/Mouse.h"
#include "app/ScriptedInput.h"
#include "render/DeviceCallbacks.h"
#include "render/Graphics.h"
#include "render/gl/GLHeaders.h"
#include "tests/render/PngFiles_host.h"
#include "tests/render/gl/GLPixel_host.h"

#include <gtest/gtest.h>

namespace {

constexpr int Size = 32;

class MouseCursorTest : public testing::Test {
protected:
    void SetUp() override {
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = Size;
        setup.height = Size;
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
        ScriptedInput::Reset();
        AppActive = true;
        ASSERT_TRUE(Mouse::Start(nullptr, true));
        ASSERT_TRUE(images.Write("cursor.png", 4, 4, PNG_FORMAT_RGBA, std::vector<uint8_t>(4 * 4 * 4, 0xFF)));
    }
    void TearDown() override {
        Mouse::Release();
        AppActive = false;
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
    }
    // The mouse is exclusive, so x and y are motion added to the position: after DrawAt(16, 16),
    // DrawAt(0, 0) draws at 16, 16 again.
    void DrawAt(int x, int y) {
        ScriptedInput::Mouse().state.x = x;
        ScriptedInput::Mouse().state.y = y;
        Mouse::Poll();
        Graphics::Clear(0xFF000000, true, true, false);
        Graphics::Begin2DFullScreen();
        Mouse::DrawCursor();
        Graphics::EndScene();
    }

    PngFolder images;
};

TEST_F(MouseCursorTest, TheSpriteIsDrawnCentredOnThePositionInItsColourAndScale) {
    DrawAt(16, 16);
    EXPECT_EQ(PixelAt(16, 16), 0xFF000000u) << "no image, no cursor";

    Mouse::SetCursorImage(images.GamePath("cursor.png"), 0.0f);
    Mouse::SetCursorColor(PackColor(1, 0, 0, 1));
    // At scale 1 the 4 pixel image spans 14 to 18.
    DrawAt(0, 0);
    EXPECT_EQ(PixelAt(15, 15), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(17, 17), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(19, 19), 0xFF000000u);
    EXPECT_EQ(PixelAt(2, 2), 0xFF000000u);

    // Doubled to 8 pixels it spans 12 to 20, so 19 is now covered.
    Mouse::SetCursorScale(2.0f);
    DrawAt(0, 0);
    EXPECT_EQ(PixelAt(19, 19), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(21, 21), 0xFF000000u);
}

}  // namespace
