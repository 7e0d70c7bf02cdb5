#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "render/DeviceCallbacks.h"
#include "render/Font.h"
#include "render/FontFiles.h"
#include "render/Graphics.h"
#include "render/PrintText.h"
#include "render/Text.h"
#include "render/TextureLock.h"
#include "render/UiGlobals.h"
#include "render/gl/GLHeaders.h"
#include "tests/SourceRoot.h"
#include "tests/render/GlyphInk.h"
#include "tests/render/gl/GLPixel_host.h"

namespace {

namespace fs = std::filesystem;

constexpr int Width = 128;
constexpr int Height = 64;
const char* const TestFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Pixels in the rectangle whose colour is not the black background, and how many are the colour.
struct Coverage {
    int lit = 0;
    int matching = 0;
};
Coverage CountLit(int left, int top, int right, int bottom, uint32_t colour) {
    Coverage coverage;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const uint32_t pixel = PixelAt(x, y) & 0xFFFFFF;
            coverage.lit += pixel != 0;
            coverage.matching += pixel == (colour & 0xFFFFFF);
        }
    return coverage;
}

// The text shader is found from the working folder, as the game finds it.
class GLTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(chdir(SourceRoot), 0);
        ASSERT_TRUE(fs::exists(TestFontFile));
        ASSERT_TRUE(FontFiles::Add(TestFontFile));
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = Width;
        setup.height = Height;
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
        Graphics::Clear(0xFF000000, true, true, false);
        Graphics::Begin2DFullScreen();
    }
    void TearDown() override {
        DestroyUiTextObjects();
        Graphics::ReleaseDevice();  // the shutdown callbacks clear the font cache
        ShutdownCallbacks.Clear();
        Font::ClearCache();
        Text::ReleaseShader();
        FontFiles::Remove(TestFontFile);
    }
};

TEST_F(GLTextTest, TheAtlasHoldsEachCodeInItsCellAndFontsAreShared) {
    const Font* font = Font::Get("DejaVu Sans Mono", 24.0f, false);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->pixelHeight, 32);
    EXPECT_EQ(font->atlas.Width(), 32 * 16);
    EXPECT_EQ(Font::Get("DejaVu Sans Mono", 24.0f, false), font);
    EXPECT_NE(Font::Get("DejaVu Sans Mono", 24.0f, true), font);
    EXPECT_NE(Font::Get("DejaVu Sans Mono", 12.0f, false), Font::Get("DejaVu Sans Mono", 14.0f, false));
    EXPECT_EQ(font->widths[0], 0);
    EXPECT_EQ(font->widths[static_cast<int>(' ')], static_cast<int>(32 * 0.3f));
    EXPECT_GT(font->widths[static_cast<int>('W')], font->widths[static_cast<int>('.')]);
    EXPECT_NE(Font::Get("", 16.0f, false), nullptr);  // "Ariel" falls back to a plain face

    // Code 200 lies in column 8, row 12; codes below 32 are blank.
    const Font* small = Font::Get("DejaVu Sans Mono", 8.0f, false);  // cells of 16
    ASSERT_NE(small, nullptr);
    TextureLock lock(small->atlas, true, false);
    const auto inkInCell = [&](int column, int row) {
        int ink = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) ink += (lock.GetTexel(column * 16 + x, row * 16 + y) >> 24) != 0;
        return ink;
    };
    EXPECT_GT(inkInCell(8, 12), 4);
    EXPECT_EQ(inkInCell(0, 0), 0);
    EXPECT_EQ(lock.GetTexel(0, 0) & 0xFFFFFF, 0xFFFFFFu);  // white, coverage in alpha
}

// The game's face falls back to this one on the host; each size of the three cells.
TEST_F(GLTextTest, EveryLetterLiesWholeInItsAtlasCell) {
    for (const float size : {12.0f, 24.0f, 48.0f})
        for (const bool fixedWidth : {false, true}) {
            const Font* font = Font::Get("VavadUvavu", size, fixedWidth);
            ASSERT_NE(font, nullptr);
            for (const char* letter = TallAndWideLetters; *letter; ++letter) {
                const auto code = static_cast<unsigned char>(*letter);
                EXPECT_EQ(AtlasInk(*font, code), RoomyInk(*font, code))
                    << "'" << *letter << "' at size " << size << (fixedWidth ? ", fixed width" : "");
            }
        }
}

TEST_F(GLTextTest, ALabelsGlyphsCoverItsBoxInItsColour) {
    Text label;
    label.SetFont("DejaVu Sans Mono");
    label.SetSize(32);
    label.SetPosition(10, 10);
    label.SetColor(0xFF00FF00);  // a run at 0: opaque green in either byte order
    label.SetString("HH");
    float left, top, right, bottom;
    label.Measure(left, top, right, bottom);
    EXPECT_FLOAT_EQ(left, 10.0f);
    EXPECT_FLOAT_EQ(bottom - top, 32.0f);
    EXPECT_GT(right - left, 20.0f);
    label.Draw();
    Graphics::EndScene();
    const Coverage inside = CountLit(10, 10, static_cast<int>(right) + 2, 42, 0xFF00FF00);
    EXPECT_GT(inside.lit, 60);
    EXPECT_GT(inside.matching, inside.lit / 5);  // the strokes' cores, past their filtered edges
    EXPECT_EQ(CountLit(0, 44, Width, Height, 0).lit, 0);
    EXPECT_EQ(CountLit(80, 0, Width, Height, 0).lit, 0);
}

// A heading's size is drawn from a filtered atlas, whose cells touch: a short letter draws nothing
// in the top of its square, where the tail of the letter above it in the atlas ('_' over 'o', 'Q'
// over 'a') would show as a grey tick.
TEST_F(GLTextTest, AHeadingsShortLettersShowNothingOfTheirAtlasNeighbours) {
    for (const char* letter = "acemnorsuvwxz"; *letter; ++letter) {
        Graphics::Clear(0xFF000000, true, true, false);
        PrintText(std::string(1, *letter), 10, 10, 0xFFFFFFFF, 40, "DejaVu Sans Mono");
        Graphics::EndScene();
        EXPECT_EQ(CountLit(0, 0, Width, 18, 0).lit, 0) << "'" << *letter << "'";
        EXPECT_GT(CountLit(10, 18, 50, 50, 0).lit, 20) << "'" << *letter << "'";
    }
}

TEST_F(GLTextTest, DrawTextUsesEachCallsColourAndMeasuresEmptyAsZero) {
    CreateUiTextObjects();
    DrawText("H", 4, 4, 0xFF0000FF, 32, "DejaVu Sans Mono");   // red in the OpenGL order
    DrawText("H", 64, 4, 0xFFFF0000, 32, "DejaVu Sans Mono");  // blue
    Graphics::EndScene();
    EXPECT_GT(CountLit(0, 0, 60, Height, 0xFF0000FF).matching, 20);
    EXPECT_EQ(CountLit(0, 0, 60, Height, 0xFFFF0000).matching, 0);
    EXPECT_GT(CountLit(60, 0, Width, Height, 0xFFFF0000).matching, 20);
    EXPECT_EQ(MeasureTextWidth("", 16, "DejaVu Sans Mono"), 0.0f);
    EXPECT_GT(MeasureTextWidth("HHH", 16, "DejaVu Sans Mono"), MeasureTextWidth("H", 16, "DejaVu Sans Mono"));
    EXPECT_EQ(MeasureTextHeight("a\nb", 16, "DejaVu Sans Mono"), 32.0f);

    PrintText("H", 40, 40, 0xFFFFFFFF, 16, "");
    Graphics::EndScene();
    EXPECT_GT(CountLit(40, 40, 60, 60, 0).lit, 5);
}

}  // namespace
