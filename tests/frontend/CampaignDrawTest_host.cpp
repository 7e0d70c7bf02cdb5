// The campaign's missions page drawn at the game's screen size over its shipped layouts, with plain
// white pictures in place of the generated ones.
#include "app/DocumentsFolderHost.h"
#include "app/Profiles.h"
#include "frontend/CCampaign.h"
#include "frontend/menu/MenuInput.h"
#include "render/DeviceCallbacks.h"
#include "render/Graphics.h"
#include "render/PrintText.h"
#include "render/UiGlobals.h"
#include "render/gl/GLHeaders.h"
#include "tests/SourceRoot.h"
#include "tests/render/PngFiles_host.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr int Width = 1024;
constexpr int Height = 768;

// Runs the page in the image folder, which serves as both working folder and documents folder. The
// profile list is shared by the whole program, so it is saved, replaced by one profile and
// restored afterwards.
class CampaignDraw : public testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path root = Native(images.GamePath(""));
        std::filesystem::create_directories(root / "data" / "menu");
        for (const char* name : {"Profile.txt", "GameTypes.txt", "Missions.txt", "mission_data.txt"})
            std::filesystem::copy_file(std::filesystem::path(SourceRoot) / "data" / "menu" / name,
                                       root / "data" / "menu" / name);
        // Three bytes a pixel, all 0xFF: a 128 by 128 picture takes 49152 bytes.
        const auto white = [&](const char* path, uint32_t w, uint32_t h) {
            ASSERT_TRUE(images.Write(path, w, h, PNG_FORMAT_RGB, std::vector<uint8_t>(w * h * 3, 0xFF)));
        };
        white("data/menu/player_box.png", 512, 256);
        for (const char* name : {"easy", "medium", "hard"})
            white(("data/menu/difficulty_" + std::string(name) + ".png").c_str(), 128, 128);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(root);
        // Redirected before the profile is added, so that anything written to the documents folder
        // from here on lands in the test's own folder.
        SetHostDocumentsFolder(root.string());
        saved = Profiles::List();
        Profiles::List().clear();
        Profiles::Add("Ann");
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = Width;
        setup.height = Height;
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
        CreateUiTextObjects();
        CreatePrintTextItem();
        // The address is handed over, not a copy, so Click steers the menus by changing the
        // fixture's input between updates.
        ScriptMenuInput(&input);
    }
    void TearDown() override {
        // The scripted input is a member of this fixture, so the pointer to it is withdrawn before
        // the fixture is destroyed.
        ScriptMenuInput(nullptr);
        // Taken down in the reverse of the order in SetUp, with the text objects gone before the
        // device is released.
        DestroyPrintTextItem();
        DestroyUiTextObjects();
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
        Profiles::List() = saved;
        SetHostDocumentsFolder("");
        std::filesystem::current_path(previous);
    }
    static std::filesystem::path Native(std::string path) {
        for (char& c : path)
            if (c == '\\') c = '/';
        return path;
    }
    // Lets the page's animation run out, then clicks the widget's middle once.
    void Click(CCampaign& campaign, const CMenuWidget& widget) {
        input.mouseX = static_cast<int>(widget.x + widget.w / 2);
        input.mouseY = static_cast<int>(widget.y + widget.h / 2);
        campaign.Update(0.5f);
        // The click is held for a single short update and then cleared, so that the next update
        // does not press the widget again.
        input.click = true;
        campaign.Update(0.01f);
        input.click = false;
    }
    // The frame's pixels as 0xAABBGGRR, rows from the top.
    static std::vector<uint32_t> DrawnFrame(CCampaign& campaign) {
        campaign.Draw();
        Graphics::EndScene();
        std::vector<uint32_t> pixels(static_cast<std::size_t>(Width) * Height);
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        std::vector<uint32_t> rows(pixels.size());
        // OpenGL returns the bottom row first, while widgets are placed from the top: row 0 here
        // is copied from row 767 of the pixels read.
        for (int y = 0; y < Height; ++y)
            std::copy_n(&pixels[static_cast<std::size_t>(Height - 1 - y) * Width], Width,
                        &rows[static_cast<std::size_t>(y) * Width]);
        return rows;
    }
    // The mean of the red, green and blue channels over the widget's rectangle, 0 to 255.
    static double Brightness(const std::vector<uint32_t>& frame, const CMenuWidget& widget) {
        double sum = 0.0;
        int count = 0;
        // Two pixels are left out along each edge, so a widget 128 pixels square at whole
        // coordinates is averaged over 124 by 124. The widget must lie within the frame, as the
        // index is not checked.
        for (int y = static_cast<int>(widget.y) + 2; y < static_cast<int>(widget.y + widget.h) - 2; ++y)
            for (int x = static_cast<int>(widget.x) + 2; x < static_cast<int>(widget.x + widget.w) - 2; ++x, ++count) {
                const uint32_t p = frame[static_cast<std::size_t>(y) * Width + x];
                // Red is the lowest byte: 0xFFFF8000 has red 0, green 128 and blue 255, which adds
                // about 127.7.
                sum += ((p & 0xFF) + (p >> 8 & 0xFF) + (p >> 16 & 0xFF)) / 3.0;
            }
        // A widget four pixels wide or less leaves nothing to count, and gives 0 instead of a
        // division by zero.
        return count ? sum / count : 0.0;
    }

    PngFolder images;
    std::filesystem::path previous;
    std::vector<Profile> saved;
    MenuInput input;
};

// The difficulty panel shows which difficulty is chosen, and nothing of the player box shows
// through it.
TEST_F(CampaignDraw, TheDifficultyPanelShowsTheChosenDifficultyAlone) {
    CCampaign campaign(CampaignPage::Missions, 0, 0);
    CMenu& menu = *campaign.Menu(CampaignPage::Missions);
    Click(campaign, *menu.Find(8));  // Difficulty
    for (int chosen = 0; chosen < 3; ++chosen) {
        Click(campaign, *menu.Find(CCampaign::FirstDifficultyId + chosen));
        // Stops here if the click did not change the choice, since the brightness checks below
        // rely on it.
        ASSERT_EQ(campaign.Difficulty(), chosen);
        const std::vector<uint32_t> frame = DrawnFrame(campaign);
        for (int d = 0; d < 3; ++d) {
            // The two limits leave a gap: a picture between 140 and 200 fails whether chosen or
            // not, so the chosen one must stand out clearly.
            const double shown = Brightness(frame, *menu.Find(CCampaign::FirstDifficultyId + d));
            if (d == chosen)
                EXPECT_GT(shown, 200.0) << d;
            else
                EXPECT_LT(shown, 140.0) << d << " while " << chosen << " is chosen";
        }
        int blue = 0;  // the player box is tinted blue
        // The bottom left 512 by 256 pixels, the size of the box's picture: rows 512 to 767.
        for (int y = Height - 256; y < Height; ++y)
            for (int x = 0; x < 512; ++x) {
                const uint32_t p = frame[static_cast<std::size_t>(y) * Width + x];
                // Adds one for a pixel whose blue exceeds its red by more than 60. Blue 200 over
                // red 100 counts; white and grey, with equal channels, do not.
                blue += (p >> 16 & 0xFF) > (p & 0xFF) + 60;
            }
        EXPECT_EQ(blue, 0);
    }
}

}  // namespace
