#include "frontend/CGameUI.h"

#include "frontend/menu/CMenu.h"
#include "render/DeviceCallbacks.h"
#include "render/Graphics.h"
#include "render/PrintText.h"
#include "render/RenderStates.h"
#include "render/UiGlobals.h"
#include "tests/SourceRoot.h"
#include "units/PlayerController.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

// A small device in a fresh working folder holding the pause and game-over layouts but no regular
// one, so the display has none of its anchors.
class CGameUITest : public testing::Test {
protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        folder = std::filesystem::temp_directory_path() / ("kexo_hud_" + std::to_string(stamp));
        std::filesystem::create_directories(folder / "data" / "menu");
        for (const char* name : {"CGameUI_Pause.txt", "CGameUI_Gameover.txt"}) {
            std::filesystem::copy_file(std::filesystem::path(SourceRoot) / "data" / "menu" / name,
                                       folder / "data" / "menu" / name);
        }
        std::filesystem::current_path(folder);
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = 64;
        setup.height = 64;
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
        CreateUiTextObjects();
        CreatePrintTextItem();
        world = std::make_unique<World>(nullptr);
        ui = std::make_unique<CGameUI>(world.get(), nullptr);
    }
    void TearDown() override {
        ui.reset();
        world.reset();
        DestroyPrintTextItem();
        DestroyUiTextObjects();
        PlayerController::Instance().inputEnabled = 1;
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
    void DrawFrame() {
        Graphics::Clear(0xFF000000u, true, true, false);
        Graphics::Begin2DFullScreen();
        ui->Draw();
        Graphics::EndScene();
    }

    std::filesystem::path previous;
    std::filesystem::path folder;
    std::unique_ptr<World> world;
    std::unique_ptr<CGameUI> ui;
};

}  // namespace

TEST_F(CGameUITest, ALayoutWithoutAnchorsDrawsWithoutThem) {
    world->setup.gameType = GameSlayer;
    world->setup.timeLimit = 900;
    world->ShowMessage(120.0f, "Press a key", "");
    ui->Update(0.5f);
    EXPECT_EQ(1.0f, ui->dialogueFade);
    DrawFrame();
    ui->SetMode(HudEndOfGame);
    ui->Update(2.0f);
    DrawFrame();
    EXPECT_EQ(HudEndOfGame, ui->mode);
}

TEST_F(CGameUITest, ModeMenusBlockOtherModesUntilClosed) {
    ui->SetMode(HudGameOver);
    ASSERT_NE(nullptr, ui->modeMenu);
    ui->SetMode(HudPause);
    ui->SetMode(HudEndOfGame);
    EXPECT_EQ(HudGameOver, ui->mode);
    EXPECT_FALSE(ui->fade.active);
    ui->CloseMenu();
    EXPECT_EQ(HudPlay, ui->mode);
    EXPECT_EQ(nullptr, ui->modeMenu);
    ui->SetMode(3);
    EXPECT_EQ(HudPlay, ui->mode);
}

TEST_F(CGameUITest, TheEndOfGameShowsTheTableFreshBehindABlackFade) {
    ui->ToggleScoreTable(2.5f);
    ui->Update(2.0f);
    EXPECT_TRUE(ui->scoreTable.shown);
    ui->SetMode(HudEndOfGame);
    EXPECT_EQ(0.0f, ui->scoreTable.timer);
    EXPECT_EQ(ScoreTableTimer::EndOfGameHold, ui->scoreTable.hold);
    EXPECT_TRUE(ui->fade.active);
    EXPECT_FALSE(ui->fade.fadeOut);
    EXPECT_EQ(0, PlayerController::Instance().inputEnabled);
    ui->Update(4.0f);
    EXPECT_EQ(0xFFu, ui->fade.Colour() >> 24);
    EXPECT_EQ(1.0f, ui->scoreTable.Opacity());
    // A second end of game keeps the running table; toggling does nothing outside play.
    ui->SetMode(HudEndOfGame);
    ui->ToggleScoreTable(2.5f);
    EXPECT_EQ(4.0f, ui->scoreTable.timer);
    EXPECT_TRUE(ui->scoreTable.shown);
}

TEST(DifficultySkillTest, EachSettingGivesItsSkill) {
    const struct {
        unsigned setting;
        float skill;
    } cases[] = {{0, 0.15f}, {1, 0.3f}, {2, 0.7f}, {3, 1.0f}, {99, 1.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.skill, CGameUI::SkillOfDifficulty(c.setting)) << c.setting;
    }
}

TEST_F(CGameUITest, TheShippedRegularLayoutHoldsEveryAnchor) {
    std::filesystem::copy_file(std::filesystem::path(SourceRoot) / "data" / "menu" / "CGameUI_Regular.txt",
                               folder / "data" / "menu" / "CGameUI_Regular.txt");
    CMenu layout;
    ASSERT_TRUE(layout.Load("data\\menu\\CGameUI_Regular.txt"));
    for (int id : {1, 2, 3, 5, 7, 8, 9, 10, 11, 12}) {
        EXPECT_NE(nullptr, layout.Find(id)) << id;
    }
    EXPECT_NE(nullptr, layout.FindByText("Parts"));
}
