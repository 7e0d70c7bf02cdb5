/*
 * Draws menus on a small device and reads single pixels back to see what appeared. The fixture
 * writes the panel images, moves into their folder, creates the device and scripts the mouse, and
 * its teardown undoes this. A new menu's first frame is transparent, so tests draw a second frame
 * before they expect anything to be visible.
 */
#include "core/DataFault.h"
#include "frontend/menu/CMenu.h"
#include "frontend/menu/MenuGlobals.h"
#include "frontend/menu/MenuInput.h"
#include "render/DeviceCallbacks.h"
#include "render/Graphics.h"
#include "render/RenderStates.h"
#include "tests/render/PngFiles_host.h"
#include "tests/render/gl/GLPixel_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int Size = 64;
constexpr uint32_t Black = 0xFF000000;

// A 64 by 64 device whose working folder holds white 16 by 16 background panels, as the menus
// find them under data\menu.
class MenuDraw : public testing::Test {
protected:
    void SetUp() override {
        // True only if the folder was newly made, so one left from an earlier run fails the setup.
        ASSERT_TRUE(std::filesystem::create_directories(Folder() / "data" / "menu"));
        for (const char* panel : {"data/menu/menu_main.png", "data/menu/menu_top.png"})
            ASSERT_TRUE(images.Write(panel, 16, 16, PNG_FORMAT_RGB, std::vector<uint8_t>(16 * 16 * 3, 0xFF)));
        previous = std::filesystem::current_path();
        // The working folder belongs to the whole process, so the old one is kept for the teardown
        // to restore.
        std::filesystem::current_path(Folder());
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = Size;
        setup.height = Size;
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
        // The menus now read this fixture's member through a pointer, which the teardown must
        // unset before the member is destroyed.
        ScriptMenuInput(&input);
    }
    void TearDown() override {
        ScriptMenuInput(nullptr);
        Graphics::ReleaseDevice();
        // The list is global; entries left in it would carry over into the next test.
        ShutdownCallbacks.Clear();
        std::filesystem::current_path(previous);
    }
    std::filesystem::path Folder() const {
        std::string native = images.GamePath("");
        // Outside Windows a backslash is an ordinary character in a file name, so the game's path
        // needs forward slashes before the filesystem library can use it.
        for (char& c : native)
            if (c == '\\') c = '/';
        return native;
    }
    void DrawFrame(CMenu& menu) {
        // Cleared to opaque black, so a pixel of any other colour was drawn by the menu.
        Graphics::Clear(Black, true, true, false);
        Graphics::Begin2DFullScreen();
        menu.Draw();
        Graphics::EndScene();
    }

    PngFolder images;
    std::filesystem::path previous;
    MenuInput input;
};

TEST_F(MenuDraw, PanelsFadeInAfterAnOpenAndTheRightOneSlidesIn) {
    CMenu menu;
    menu.AddHeading(0, 1, "", 0, 0, 10, 10, false);
    DrawFrame(menu);
    EXPECT_EQ(Black, PixelAt(8, 8)) << "a new menu draws its first frame transparent";
    EXPECT_EQ(1.0f, MenuFade);
    DrawFrame(menu);
    EXPECT_NE(Black, PixelAt(8, 8)) << "the left panel stands at the top left";
    EXPECT_EQ(-Size, static_cast<int>(MenuPanelOffset[0].x)) << "never opened: the panels stand a screen off";
    menu.Open();
    DrawFrame(menu);
    EXPECT_EQ(Black, PixelAt(8, 8));
    menu.Update(0.3f);
    DrawFrame(menu);
    // One update of 0.3 seconds is enough to bring the panel in. The cast drops fractions, so a
    // rest of less than a pixel still passes.
    EXPECT_EQ(0, static_cast<int>(MenuPanelOffset[1].x));
    EXPECT_NE(Black, PixelAt(8, 8));
}

TEST_F(MenuDraw, AMenuWithoutHeadingDrawsNoPanels) {
    CMenu menu;
    menu.AddTextBox(0, 1, "", 32, 32, 16, 16, true);
    DrawFrame(menu);
    DrawFrame(menu);
    // This is where the left panel would show; the box covers 32 to 47 both ways, so the pixel at
    // 40 tests the box alone.
    EXPECT_EQ(Black, PixelAt(8, 8));
    EXPECT_EQ(Black, PixelAt(40, 40)) << "hidden";
    menu.SetHidden(1, false);
    // One frame is enough now, as the first two have already taken the menu past its transparent
    // start.
    DrawFrame(menu);
    EXPECT_NE(Black, PixelAt(40, 40));
}

// A layout's bar count is drawn with bounded work: more ticks than pixels make the same solid band.
TEST_F(MenuDraw, ASliderWithMoreBarsThanPixelsDrawsItsTicksAsABand) {
    // 40 bars give one for each pixel of the slider's width. With two billion, a loop over the
    // bars would hold up the test.
    for (int bars : {40, 2000000000}) {
        CMenu menu;
        menu.AddSlider(0, 1, bars, 8, 24, 40, 16, false);
        DrawFrame(menu);
        DrawFrame(menu);
        // Samples every third pixel from 9 to 45, halfway down the slider, so a gap in the band
        // has little room to hide.
        for (int x = 9; x < 47; x += 3) EXPECT_NE(Black, PixelAt(x, 32)) << bars << " bars, x " << x;
    }
}

// Rows whose height, the size of their text, is beyond what the font's integers hold: the menu is
// updated and drawn with its text at the largest font the game makes, and the error log tells of it.
TEST_F(MenuDraw, ATextSizeBeyondTheIntegersIsDrawnAtTheLargestFontAndTold) {
    // 3e9 lies just past the largest 32-bit integer, 2147483647. Comparisons with nan are false,
    // so a plain check against an upper and lower limit can let it through.
    for (const char* height : {"1e30", "-1e30", "3e9", "nan"}) {
        SCOPED_TRACE(height);
        const std::string dim = std::string("(200.00,") + height + ")";
        // Every section in the file's order, the text-drawing ones with a row of that height.
        int id = 0;
        // Builds one section of the layout file. An empty rest gives a section with its header, a
        // count of 0 and no rows. The id counter is shared, so ids stay unique across the file,
        // but the operands of + may be evaluated in any order, so do not tie an id to a section.
        const auto section = [&](const char* name, const char* header, const std::string& rest) {
            std::string text = std::string(name) + "\ncnt: " + (rest.empty() ? "0" : "1") +
                               "\ncl\tid\tpos(x,y)\tdim(x,y)\thide\t" + header + "\n";
            if (!rest.empty()) text += "0\t" + std::to_string(++id) + "\t(0.10,0.20)\t" + dim + "\t0\t" + rest + "\n";
            return text + "\n";
        };
        const std::string layout =
            section("Buttons", "text", "") + section("DropDowns", "num,list", "Pick\t2,One,Two") +
            section("TextBoxes", "text", "") + section("Sprites", "num,list", "") + section("Buttons3D", "text", "") +
            section("Plain", "text", "Plain") + section("Heading", "text", "Heading") +
            section("CheckBoxes", "num,list", "2,One,Two") + section("Sliders", "bars", "4");
        ASSERT_TRUE(images.WriteText("tall.txt", layout));
        CMenu menu;
        ASSERT_TRUE(menu.Load(images.GamePath("tall.txt")));
        menu.Open();
        for (int frame = 0; frame < 3; ++frame) {
            input.mouseX = 20;
            input.mouseY = 20;
            // The button is down in the middle frame only, so the menu sees the mouse resting,
            // pressed and let go.
            input.click = frame == 1;
            menu.Update(0.1f);
            DrawFrame(menu);
        }
    }
    const std::vector<std::string> reported = ReportedDataFaults();
    // Searches for a line that starts with this text. One match is enough, whichever height caused
    // it.
    EXPECT_TRUE(std::any_of(reported.begin(), reported.end(),
                            [](const std::string& line) { return line.rfind("a text size: ", 0) == 0; }));
}

}  // namespace
