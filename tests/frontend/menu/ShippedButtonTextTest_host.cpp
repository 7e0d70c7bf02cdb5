// The captions of the shipped menus' buttons, drawn in the game's face at the game's screen size,
// stand whole inside the frames of their buttons: the button picture's rims lie at 4 and 60 of its
// 64 rows, and close to its left and right ends.
#include "content/Generators.h"
#include "content/Output.h"
#include "frontend/InterfaceMetrics.h"
#include "frontend/menu/CMenu.h"
#include "frontend/menu/MenuInput.h"
#include "render/DeviceCallbacks.h"
#include "render/Graphics.h"
#include "render/PrintText.h"
#include "render/UiGlobals.h"
#include "render/gl/GLHeaders.h"
#include "tests/SourceRoot.h"
#include "tests/core/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr int Width = 1024;
constexpr int Height = 768;

struct Ink {
    int left = Width, top = Height, right = -1, bottom = -1;
    bool Any() const { return right >= 0; }
};

// The bounds of the white pixels of the frame (the captions; the buttons are tinted red).
Ink WhiteInk() {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(Width) * Height * 4);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    Ink ink;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const uint8_t* p = &rgba[(static_cast<std::size_t>(Height - 1 - y) * Width + x) * 4];
            if (std::min({p[0], p[1], p[2]}) < 128) continue;
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x), std::max(ink.bottom, y)};
        }
    return ink;
}

// A device of the game's screen size in a folder holding copies of the shipped layouts (a menu
// writes its layout back when it goes).
class ShippedButtonText : public TempFolder {
protected:
    void SetUp() override {
        TempFolder::SetUp();
        const std::filesystem::path menus = ToNativePath(GamePath("data\\menu"));
        std::filesystem::create_directories(menus);
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(SourceRoot) / "data" / "menu"))
            if (entry.path().extension() == ".txt" && entry.path().filename() != "mission_data.txt")
                layouts.push_back(entry.path().filename().string());
        for (const std::string& name : layouts)
            std::filesystem::copy_file(std::filesystem::path(SourceRoot) / "data" / "menu" / name, menus / name);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(ToNativePath(GamePath("")));
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = Width;
        setup.height = Height;
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
        CreateUiTextObjects();
        CreatePrintTextItem();
        ScriptMenuInput(&input);
    }
    void TearDown() override {
        ScriptMenuInput(nullptr);
        DestroyPrintTextItem();
        DestroyUiTextObjects();
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
        std::filesystem::current_path(previous);
        TempFolder::TearDown();
    }
    static void DrawFrame(CMenu& menu) {
        Graphics::Clear(0xFF000000u, true, true, false);
        Graphics::Begin2DFullScreen();
        menu.Draw();
        Graphics::EndScene();
    }

    std::vector<std::string> layouts;
    std::filesystem::path previous;
    MenuInput input;  // the mouse far from every widget
};

TEST_F(ShippedButtonText, EveryCaptionStandsInsideItsButtonsFrame) {
    ASSERT_FALSE(layouts.empty());
    input.mouseX = -100;
    input.mouseY = -100;
    for (const std::string& name : layouts) {
        CMenu menu;
        ASSERT_TRUE(menu.Load("data\\menu\\" + name)) << name;
        menu.SetAllHidden(true);
        DrawFrame(menu);  // a new menu's first frame is drawn transparent
        for (const auto& [id, widget] : menu.Widgets()) {
            if (widget->type != WidgetButton || widget->GetText().empty()) continue;
            menu.SetAllHidden(true);
            menu.SetHidden(id, false);
            DrawFrame(menu);
            const Ink ink = WhiteInk();
            const std::string where = name + ": \"" + widget->GetText() + "\"";
            ASSERT_TRUE(ink.Any()) << where;
            const float rim = widget->h / 16.0f;
            EXPECT_GE(ink.left, widget->x + 6.0f) << where;
            EXPECT_LE(ink.right, widget->x + widget->w - 6.0f) << where;
            EXPECT_GT(ink.top, widget->y + rim) << where;
            EXPECT_LT(ink.bottom, widget->y + widget->h - rim) << where;
        }
    }
}

}  // namespace

// The shipped layouts over the game's generated interface pictures.
class ShippedPages : public ShippedButtonText {
protected:
    void SetUp() override {
        ShippedButtonText::SetUp();
        content::Output generated("data");
        content::GenerateInterfacePictures(generated);
        ASSERT_TRUE(generated.Failures().empty()) << generated.Failures().front();
        input.mouseX = -100;
        input.mouseY = -100;
    }
    // The pixels of the menu's frame with only the given widgets shown, drawn after the frame a new
    // menu draws transparent.
    static std::vector<uint8_t> DrawOnly(CMenu& menu, const std::vector<int>& ids) {
        menu.SetAllHidden(true);
        for (const int id : ids) menu.SetHidden(id, false);
        DrawFrame(menu);
        DrawFrame(menu);
        std::vector<uint8_t> rgba(static_cast<std::size_t>(Width) * Height * 4);
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
    static const uint8_t* PixelAt(const std::vector<uint8_t>& rgba, int x, int y) {
        return &rgba[(static_cast<std::size_t>(Height - 1 - y) * Width + x) * 4];
    }
    // The bounds of what the shown widgets add to the menu's background panels.
    static Ink AddedInk(CMenu& menu, const std::vector<int>& ids) {
        const std::vector<uint8_t> background = DrawOnly(menu, {});
        const std::vector<uint8_t> rgba = DrawOnly(menu, ids);
        Ink ink;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                const uint8_t* p = PixelAt(rgba, x, y);
                const uint8_t* b = PixelAt(background, x, y);
                if (std::abs(p[0] - b[0]) + std::abs(p[1] - b[1]) + std::abs(p[2] - b[2]) < 24) continue;
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x), std::max(ink.bottom, y)};
            }
        return ink;
    }
};

// The campaign draws the player box in the bottom-left corner of its game-type and missions pages:
// the missions page's soldier sliders, labels and numbers stand inside it, and no button of either
// page stands over it.
TEST_F(ShippedPages, TheCampaignPagesKeepTheSlidersInThePlayerBoxAndTheButtonsOffIt) {
    int boxWidth = 0, boxHeight = 0;
    InterfacePictureSize("data\\menu\\player_box.png", boxWidth, boxHeight);
    ASSERT_GT(boxWidth, 0);
    const Ink box{0, Height - boxHeight, boxWidth, Height};
    for (const char* name : {"GameTypes.txt", "Missions.txt"}) {
        CMenu menu;
        ASSERT_TRUE(menu.Load(std::string("data\\menu\\") + name)) << name;
        std::vector<int> boxed, buttons;
        for (const auto& [id, widget] : menu.Widgets()) {
            if (widget->type == WidgetSlider || widget->type == WidgetPlain) boxed.push_back(id);
            if (widget->type == WidgetButton && !widget->hidden) buttons.push_back(id);
        }
        if (!boxed.empty()) {
            const Ink ink = AddedInk(menu, boxed);
            ASSERT_TRUE(ink.Any()) << name;
            EXPECT_GE(ink.left, box.left) << name;
            EXPECT_LT(ink.right, box.right) << name;
            EXPECT_GE(ink.top, box.top) << name;
        }
        for (const int id : buttons) {
            const Ink ink = AddedInk(menu, {id});
            const bool clear = ink.right < box.left || ink.left >= box.right || ink.bottom < box.top;
            EXPECT_TRUE(clear) << name << ": \"" << menu.Find(id)->GetText() << "\" from (" << ink.left << ", "
                               << ink.top << ") to (" << ink.right << ", " << ink.bottom << ")";
        }
    }
}

// Each option row of the graphics page shows its chosen option with a bold mark in the row's red.
TEST_F(ShippedPages, TheGraphicsPagesCheckMarksStandOutInRed) {
    CMenu menu;
    ASSERT_TRUE(menu.Load("data\\menu\\GraphicSettings.txt"));
    int rows = 0;
    for (const auto& [id, widget] : menu.Widgets()) {
        if (widget->type != WidgetCheckBox) continue;
        ++rows;
        const std::vector<uint8_t> frame = DrawOnly(menu, {id});
        int red = 0;
        const auto left = static_cast<int>(widget->x), top = static_cast<int>(widget->y);
        for (int y = top - 16; y < top + static_cast<int>(widget->h); ++y)
            for (int x = left; x < left + 32; ++x) {
                const uint8_t* p = PixelAt(frame, x, y);
                red += p[0] >= 100 && p[0] > 2 * p[1] && p[0] > 2 * p[2];
            }
        EXPECT_GE(red, 25) << "row " << id;
    }
    EXPECT_EQ(rows, 3);
}
