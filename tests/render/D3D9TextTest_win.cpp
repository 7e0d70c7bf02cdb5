/*
 * Draws a label on a real device and judges it by the pixels read back, then compares letters in
 * the font atlas with a reference measure of the same letters. The fixture opens a scene cleared
 * to black and set for 2D, so a pixel that is not black is taken as text. Fonts and the text
 * shader are kept in static stores, which the fixture empties after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/D3D9Private.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "render/Text.h"
#include "tests/render/BackBufferPixel_win.h"
#include "tests/render/GlyphInk.h"
#include "tests/render/TestFiles_win.h"
#include "tests/render/TestWindow_win.h"

namespace {

constexpr int Width = 128;
constexpr int Height = 64;

// Counts the pixels that are not black, and through matching those of exactly the given colour,
// alpha ignored. The right and bottom edges are exclusive. matching restarts at zero, so one
// variable can serve several calls.
int CountLit(int left, int top, int right, int bottom, uint32_t colour, int& matching) {
    int lit = 0;
    matching = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const uint32_t pixel = ReadBackBufferPixel(x, y) & 0xFFFFFF;
            lit += pixel != 0;
            matching += pixel == (colour & 0xFFFFFF);
        }
    return lit;
}

class D3D9TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The text shader is found from the working folder, as the game finds it.
        ASSERT_TRUE(SetCurrentDirectoryA(RepositoryRoot().c_str()));
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = Width;
        setup.height = Height;
        setup.vertexProcessing = VertexProcessing::Mixed;
        ASSERT_TRUE(Graphics::CreateDevice(window.Handle(), &setup));
        ASSERT_TRUE(Graphics::BeginFrame(0.01f, true, true));
        Graphics::Clear(0xFF000000, true, true, false);
        Graphics::Begin2DFullScreen();
    }
    void TearDown() override {
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
        Font::ClearCache();
        Text::ReleaseShader();
    }
    TestWindow window{Width, Height};
};

TEST_F(D3D9TextTest, TheGdiAtlasGivesALabelItsGlyphsInItsColour) {
    const Font* font = Font::Get("", 32.0f, false);  // "Ariel": whatever face GDI maps it to
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->pixelHeight, 32);
    EXPECT_EQ(font->widths[0], 0);
    // A proportional face is expected: equal widths would mean that the glyphs were not measured
    // one by one.
    EXPECT_GT(font->widths['W'], font->widths['.']);

    Text label;
    label.SetSize(32);
    label.SetPosition(8, 8);
    label.SetColor(0xFF00FF00);
    label.SetString("HH");
    label.Draw();
    Graphics::EndScene();
    int matching = 0;
    // The box starts at the label's position and spans 64 by 34 pixels, room for two letters of
    // height 32.
    const int lit = CountLit(8, 8, 72, 42, 0xFF00FF00, matching);
    EXPECT_GT(lit, 60);
    EXPECT_GT(matching, 20);  // the glyphs' cores, past their antialiased edges
    // Nothing may spill to the right of or below the label. Only the lit count matters here, so
    // the colour of 0 is just a filler.
    EXPECT_EQ(CountLit(80, 0, Width, Height, 0, matching), 0);
    EXPECT_EQ(CountLit(0, 44, Width, Height, 0, matching), 0);
}

// GDI's font for "Ariel", at each of the three cell sizes.
TEST_F(D3D9TextTest, EveryLetterLiesWholeInItsAtlasCell) {
    for (const float size : {12.0f, 24.0f, 48.0f}) {
        const Font* font = Font::Get("", size, false);
        ASSERT_NE(font, nullptr);
        for (const char* letter = TallAndWideLetters; *letter; ++letter) {
            // Through unsigned char, a letter above 127 keeps a positive code where plain char is
            // signed.
            const auto code = static_cast<unsigned char>(*letter);
            EXPECT_EQ(AtlasInk(*font, code), RoomyInk(*font, code)) << "'" << *letter << "' at size " << size;
        }
    }
}

}  // namespace
