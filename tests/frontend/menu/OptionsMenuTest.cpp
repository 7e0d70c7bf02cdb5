/*
 * Drives COptionsMenu over layout files that the fixture writes, and checks how its pages, widgets
 * and settings work together. SetUp writes the layouts, gives three settings known values and
 * pushes a counting screen, so that `applied` tells how often a change was passed on. Each test
 * builds its menu after the settings are in place, because the widgets take their values at
 * construction. The flow tests then play the user: they set `input`, call Update, and wait out the
 * animations between clicks.
 */
#include "app/Settings.h"
#include "app/StateStack.h"
#include "frontend/menu/COptionsMenu.h"
#include "tests/SourceRoot.h"
#include "tests/app/CountingScreen.h"
#include "tests/frontend/menu/MenuFixture.h"

#include <fstream>
#include <sstream>

namespace {

// The count is taken from the rows, so the two cannot disagree: two rows give "cnt: 2". An empty
// section still has its name, count and header lines.
std::string Section(const std::string& name, const std::vector<std::string>& rows) {
    std::string text = name + "\ncnt: " + std::to_string(rows.size()) + "\nheader\n";
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

// Every page has its back button (id 1) at the top left; the main page lists buttons 2 to 5 below.
class OptionsMenuFlow : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        const std::string back = "0\t1\t(0.00,0.00)\t(100,20)\t0\tBack";
        std::vector<std::string> main{back};
        // The id doubles as the first decimal of y: button 3 stands at 0.30 of the height, 230.4
        // of 768 pixels, so the tests click it at 0.3 * 768 + 5.
        for (int id = 2; id <= 5; ++id)
            main.push_back("0\t" + std::to_string(id) + "\t(0.00,0." + std::to_string(id) + "0)\t(100,20)\t0\tPage");
        Write("Options.txt", Section("Buttons", main));
        Write("GameSettings.txt", Section("Buttons", {back}) + Section("DropDowns", {}) + Section("TextBoxes", {}) +
                                      Section("Sprites", {}) + Section("Buttons3D", {}) + Section("Plain", {}) +
                                      Section("Heading", {}) +
                                      Section("CheckBoxes", {"0\t101\t(0.50,0.50)\t(300.00,20.00)\t0\t4,a,b,c,d"}));
        Write("GraphicSettings.txt", Section("Buttons", {back}) +
                                         Section("DropDowns", {"0\t102\t(0.20,0.50)\t(100,20)\t0\tSky\t2,Off,On"}) +
                                         Section("TextBoxes", {}) + Section("Sprites", {}) + Section("Buttons3D", {}) +
                                         Section("Plain", {}) + Section("Heading", {}) + Section("CheckBoxes", {}) +
                                         Section("Sliders", {"0\t105\t(0.50,0.50)\t(300.00,20.00)\t0\t3"}));
        Write("SoundSettings.txt", Section("Buttons", {back}));
        // The paths are indexed by page, so the names stand in the order of the page constants. No
        // layout is written for ControlSettings.txt, and its page comes up without widgets.
        for (int i = 0; i < COptionsMenu::PageCount; ++i) {
            const char* files[] = {"Options.txt", "GameSettings.txt", "GraphicSettings.txt", "SoundSettings.txt",
                                   "ControlSettings.txt"};
            paths[static_cast<std::size_t>(i)] = GamePath(files[i]);
        }
        // Taken before the test values go in: the settings are one shared record, and TearDown
        // puts this copy back for the tests that follow.
        settings = Settings::Values();
        Settings::Values().shaderQuality = 2;
        Settings::Values().skyClouds = 1;
        Settings::Values().difficulty = 3;
        StateStack::Get().Push(new CountingScreen(applied));
    }
    void TearDown() override {
        StateStack::Get().Shutdown();
        Settings::Values() = settings;
        MenuFixture::TearDown();
    }
    // Updates without input for the given time.
    void Wait(COptionsMenu& options, float seconds) {
        // Releases both inputs first, so that a click or a held button from an earlier step does
        // not act again in these updates.
        input.click = input.down = false;
        for (float t = 0; t < seconds; t += 0.05f) options.Update(0.05f);
    }
    void Click(COptionsMenu& options, float x, float y) {
        input.mouseX = static_cast<int>(x);
        input.mouseY = static_cast<int>(y);
        input.click = true;
        options.Update(0.01f);
        input.click = false;
    }
    void Drag(COptionsMenu& options, float x, bool down) {
        input.mouseX = static_cast<int>(x);
        // Inside the slider's height, which runs from 384 (0.50 of 768) to 404.
        input.mouseY = 390;
        input.down = down;
        options.Update(0.01f);
    }

    std::array<std::string, COptionsMenu::PageCount> paths;
    SettingsRecord settings{};
    int applied = 0;
};

TEST_F(OptionsMenuFlow, ValueWidgetsShowTheSettingsAtConstruction) {
    COptionsMenu options(paths);
    EXPECT_EQ(2, options.Menu(COptionsMenu::GraphicsPage).Find(105)->GetValue());
    EXPECT_EQ(1, options.Menu(COptionsMenu::GraphicsPage).Find(102)->GetValue());
    EXPECT_EQ(3, options.Menu(COptionsMenu::GamePage).Find(101)->GetValue());
    EXPECT_TRUE(options.Menu(COptionsMenu::ControlsPage).Widgets().empty());
}

TEST_F(OptionsMenuFlow, TheShippedSkyBoxShowsCloudsForEveryCloudSetting) {
    std::ifstream shipped(std::string(SourceRoot) + "/data/menu/GraphicSettings.txt", std::ios::binary);
    std::stringstream layout;
    layout << shipped.rdbuf();
    Write("GraphicSettings.txt", layout.str());
    // Setting 2 has no item of its own; it shows item 1, just as setting 1 does.
    const std::pair<uint32_t, int> cases[] = {{0u, 0}, {1u, 1}, {2u, 1}};
    for (const auto& [setting, item] : cases) {
        Settings::Values().skyClouds = setting;
        COptionsMenu options(paths);
        const CMenuWidget* sky = options.Menu(COptionsMenu::GraphicsPage).Find(102);
        ASSERT_NE(nullptr, sky);
        EXPECT_EQ(item, sky->GetValue()) << setting;
    }
}

TEST_F(OptionsMenuFlow, PagesChangeThroughTheirAnimationsAndTheMainBackFinishes) {
    COptionsMenu options(paths);
    options.Open();
    Wait(options, 0.4f);
    Click(options, 10, 0.3f * 768 + 5);
    EXPECT_EQ(COptionsMenu::MainPage, options.CurrentPage()) << "the main page closes first";
    Wait(options, 0.4f);
    EXPECT_EQ(COptionsMenu::GraphicsPage, options.CurrentPage());
    EXPECT_TRUE(options.Menu(COptionsMenu::GraphicsPage).IsOpening());
    // This click lands on the back button but is lost, since the page is still opening; the same
    // click after the next wait closes it.
    Click(options, 10, 5);
    EXPECT_FALSE(options.Menu(COptionsMenu::GraphicsPage).IsClosing()) << "nothing is reported while opening";
    Wait(options, 0.4f);
    Click(options, 10, 5);
    Wait(options, 0.4f);
    EXPECT_EQ(COptionsMenu::MainPage, options.CurrentPage());
    Wait(options, 0.4f);
    Click(options, 10, 5);
    EXPECT_FALSE(options.IsFinished());
    Wait(options, 0.4f);
    EXPECT_TRUE(options.IsFinished());
}

TEST_F(OptionsMenuFlow, ASliderDragAppliesEachNewValueOnce) {
    COptionsMenu options(paths);
    options.Open();
    Wait(options, 0.3f);
    Click(options, 10, 0.3f * 768 + 5);
    Wait(options, 0.6f);
    ASSERT_EQ(COptionsMenu::GraphicsPage, options.CurrentPage());
    // Handle at 512 + 2 steps of 100 pixels.
    for (float x : {712.0f, 712.0f, 612.0f, 612.0f, 612.0f, 540.0f, 530.0f}) Drag(options, x, true);
    // The drag went 712 (step 2), 612 (step 1), then 540 and 530, which are 0.28 and 0.18 steps
    // and both round to 0. The slider reports on held frames and on the release too, yet only the
    // two changes of value are applied.
    Drag(options, 530, false);
    EXPECT_EQ(0u, Settings::Values().shaderQuality);
    EXPECT_EQ(2, applied) << "2 to 1 and 1 to 0";
    // The first click, at y 389, opens the box; the second, at 409, falls in the row from 404 to
    // 424, "Off". Together they apply one change.
    Click(options, 0.2f * 1024 + 5, 0.5f * 768 + 5);
    Wait(options, 0.05f);
    Click(options, 0.2f * 1024 + 5, 0.5f * 768 + 25);
    EXPECT_EQ(0u, Settings::Values().skyClouds);
    EXPECT_EQ(3, applied);
}

}  // namespace
