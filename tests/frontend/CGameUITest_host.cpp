#include "frontend/CGameUI.h"

#include "app/Keyboard.h"
#include "app/Profiles.h"
#include "app/ScreenSize.h"
#include "app/ScriptedInput.h"
#include "app/TextInput.h"
#include "content/Generators.h"
#include "content/Output.h"
#include "core/DataFault.h"
#include "frontend/GameUiHost.h"
#include "frontend/MissionScript.h"
#include "frontend/menu/CMenu.h"
#include "render/DeviceCallbacks.h"
#include "render/Font.h"
#include "render/FontFiles.h"
#include "render/Graphics.h"
#include "render/PrintText.h"
#include "render/RenderStates.h"
#include "render/UiGlobals.h"
#include "render/gl/GLHeaders.h"
#include "tests/SourceRoot.h"
#include "tests/app/ScriptedDevicesFixture_host.h"
#include "tests/frontend/FakeMission.h"
#include "units/PlayerController.h"
#include "units/ProjectileType.h"
#include "units/Soldier.h"
#include "units/SoldierType.h"
#include "world/World.h"

#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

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
        setup.width = screenWidth;
        setup.height = screenHeight;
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

    int screenWidth = 64;
    int screenHeight = 64;
    std::filesystem::path previous;
    std::filesystem::path folder;
    std::unique_ptr<World> world;
    std::unique_ptr<CGameUI> ui;
};

// The same at the game's screen size, where the titles' real size counts.
class CGameUIScreenTest : public CGameUITest {
protected:
    CGameUIScreenTest() {
        screenWidth = 1024;
        screenHeight = 768;
    }
    // A display made again over the shipped regular layout, with all its anchors.
    void UseShippedRegularLayout() {
        std::filesystem::copy_file(std::filesystem::path(SourceRoot) / "data" / "menu" / "CGameUI_Regular.txt",
                                   folder / "data" / "menu" / "CGameUI_Regular.txt");
        ui = std::make_unique<CGameUI>(world.get(), nullptr);
    }
    // The bounds of the drawn frame's white pixels within the rows from top to bottom.
    struct Bounds {
        int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
    };
    Bounds WhiteWithin(int top, int bottom) const {
        std::vector<uint8_t> rgba(static_cast<std::size_t>(screenWidth) * screenHeight * 4);
        glReadPixels(0, 0, screenWidth, screenHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        Bounds white;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < screenWidth; ++x) {
                const uint8_t* p = &rgba[(static_cast<std::size_t>(screenHeight - 1 - y) * screenWidth + x) * 4];
                if (std::min({p[0], p[1], p[2]}) < 160) continue;
                white = {std::min(white.left, x), std::min(white.top, y), std::max(white.right, x),
                         std::max(white.bottom, y), white.count + 1};
            }
        return white;
    }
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

// The player taps Escape so quickly, or the frame is so slow, that the key is down and up again
// between two frames' polls of the keyboard: the game pauses all the same.
TEST_F(CGameUITest, EscapeTappedBetweenTwoFramesPausesTheGame) {
    ScriptedInput::Reset();
    ASSERT_TRUE(Keyboard::Start(nullptr, nullptr, false));
    Keyboard::Poll();
    ui->Update(0.1f);
    ASSERT_EQ(HudPlay, ui->mode);
    ScriptedInput::Keyboard().presses[0x01] = 0x80;
    Keyboard::Poll();
    ui->Update(0.1f);
    EXPECT_EQ(HudPause, ui->mode);
    Keyboard::Release();
    Keyboard::ClearKeys();
}

// Escape on the end screen opens the pause menu over it; resuming brings the end screen back as it
// was left: its countdown where it stood, and the player still without the controls.
TEST_F(CGameUITest, ResumingReturnsToTheEndScreenAsItWasLeft) {
    StartScriptedDevices();
    unsigned char& escape = ScriptedInput::Keyboard().keys[0x01];
    const auto frame = [&](bool escapeDown, float dt) {
        escape = escapeDown ? 0x80 : 0;
        Keyboard::Poll();
        ui->Update(dt);
    };
    ui->SetMode(HudEndOfGame);
    frame(false, 1.0f);
    frame(true, 0.1f);
    ASSERT_EQ(HudPause, ui->mode);
    const float countdown = ui->endCountdown;
    frame(false, 10.0f);
    frame(true, 0.1f);
    for (int i = 0; i < 10 && ui->mode == HudPause; ++i) frame(false, 0.1f);
    EXPECT_EQ(HudEndOfGame, ui->mode);
    EXPECT_EQ(countdown, ui->endCountdown);
    EXPECT_FALSE(PlayerController::Instance().inputEnabled);
    ReleaseScriptedDevices();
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

TEST_F(CGameUITest, ALessonsSceneComesUpOutOfBlackAndGoesDownIntoItAtTheEnd) {
    FakeMissionWorld rules;
    rules.setup.gameType = GameMissions;
    rules.setup.missionIndex = 2;
    MissionScript script;
    script.Bind(&rules, ui.get());
    script.Update(0.0f);
    ASSERT_TRUE(ui->fade.active);
    EXPECT_EQ(0xFFu, ui->fade.Colour() >> 24);
    ui->Update(2.1f);
    EXPECT_FALSE(ui->fade.active) << "the scene stays hidden behind the opening fade";

    script.stage = 4;
    script.timer = 0.0f;
    script.Update(0.1f);
    ui->Update(1.1f);
    EXPECT_TRUE(ui->fade.active);
    EXPECT_EQ(0xFFu, ui->fade.Colour() >> 24);
}

// A dialogue that names a face for every word, played line by line with the display drawn. Faces
// the platform draws with one font share that font's atlas; past the bound no atlas is made, the
// texts take the nearest font made, and the error log tells.
TEST_F(CGameUITest, DialogueFacesShareTheirFontsAtlasAndTheAtlasesAreBounded) {
    std::filesystem::create_directories("data/dialogue");
    constexpr int WordsALine = 15;
    const auto play = [this](int lines, const std::function<std::string(int line, int word)>& word) {
        std::string text = "lines\t" + std::to_string(lines) + "\nseconds\tavatar\tname\ttext\n";
        for (int line = 0; line < lines; ++line) {
            std::string format, arguments;
            for (int i = 0; i < WordsALine; ++i) {
                format += "%f%sw%s%f ";
                arguments += " " + word(line, i);
            }
            text += "1\ta\tb\t\"" + format + "\"" + arguments + "\n";
        }
        std::ofstream("data/dialogue/faces.txt") << text;
        world->LoadDialogue("data\\dialogue\\faces.txt");
        world->dialogue.Start();
        for (int frame = 0; frame <= lines; ++frame) {
            ui->Update(0.5f);
            DrawFrame();
            world->dialogue.Update(100.0f);
        }
    };
    // No font file has these names: the platform draws them all with its stand-in, as it draws one.
    play(1, [](int, int) { return std::string("Face 16"); });
    const std::size_t oneFace = Font::AtlasCount();
    play(12, [](int line, int word) { return "Face" + std::to_string(line * WordsALine + word) + " 16"; });
    EXPECT_EQ(Font::AtlasCount(), oneFace);

    // The game's own fonts, added as the game starts, and the stand-in, at every size a face has:
    // more fonts than the bound.
    content::Output generated(folder / "data");
    content::GenerateFonts(generated);
    ASSERT_TRUE(generated.Failures().empty()) << generated.Failures().front();
    const std::vector<std::string> files = {"data\\fonts\\font1.ttf", "data\\fonts\\Zuvozovaruv.TTF"};
    for (const std::string& file : files) ASSERT_TRUE(FontFiles::Add(file)) << file;
    const char* faces[] = {"VavadUvavu", "Zuvozovaruv", "Face"};
    const int sizes[] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 32, 64};
    play(3, [&](int line, int word) {
        const int at = line * WordsALine + word;
        return std::string(faces[at % 3]) + " " + std::to_string(sizes[at / 3 % 14]);
    });
    for (const std::string& file : files) FontFiles::Remove(file);
    EXPECT_EQ(Font::AtlasCount(), MaxFontAtlases);
    const std::vector<std::string> reported = ReportedDataFaults();
    EXPECT_EQ(std::count(reported.begin(), reported.end(),
                         "fonts: more than 32 faces and sizes asked for; the others are drawn with the nearest font "
                         "made\n"),
              1);
}

namespace {

class RecordingHost : public GameUiHost {
public:
    void DrawMissionHud() override { ++overlays; }
    void TryAgain() override { ++tries; }
    void LeaveToCampaign(int page) override { pages.push_back(page); }
    bool PlayerSideComesBack() const override { return false; }

    int overlays = 0;
    int tries = 0;
    std::vector<int> pages;
};

}  // namespace

// The menus' choices act once the menu has finished closing.
TEST_F(CGameUITest, MenuChoicesTryAgainOrLeaveThroughTheScreen) {
    RecordingHost host;
    ui->host = &host;
    const auto choose = [this](int mode, int choice) {
        ui->SetMode(mode);
        ASSERT_NE(nullptr, ui->modeMenu);
        ui->menuChoice = choice;
        ui->modeMenu->Close();
        for (int frame = 0; frame < 100 && ui->modeMenu; ++frame) {
            ui->Update(0.1f);
        }
        EXPECT_EQ(HudPlay, ui->mode);
    };
    choose(HudGameOver, 1);
    EXPECT_EQ(1, host.tries);
    EXPECT_EQ(ui.get(), PlayerController::Instance().hud);
    choose(HudGameOver, 2);
    choose(HudPause, 2);
    EXPECT_EQ(std::vector<int>({4, 4}), host.pages);
    EXPECT_TRUE(world->simulationRunning);

    ui->Update(0.1f);
    DrawFrame();
    EXPECT_EQ(1, host.overlays);
    ui->SetMode(HudEndOfGame);
    ui->Update(5.1f);
    constexpr unsigned CharMessage = 0x0102;
    TextInput::Push(nullptr, CharMessage, 'x', 0);
    ui->Update(0.1f);
    TextInput::Clear();
    EXPECT_EQ(std::vector<int>({4, 4, 3}), host.pages);
    EXPECT_EQ(1, host.tries);
}

// "Press Any Button to continue": in the gamepad programs a controller button continues the end
// screen once its pause is over; the stick, which walks, does not.
TEST_F(CGameUITest, AControllerButtonContinuesTheEndScreenInGamepadMode) {
    RecordingHost host;
    ui->host = &host;
    StartScriptedDevices();
    InputMap& input = InputMap::Get();
    input.UseControlScheme(ControlScheme::Gamepad);
    JoyState& pad = ScriptedInput::Joystick().state;
    const auto frame = [&](float dt) {
        input.Poll(dt);
        ui->Update(dt);
    };
    ui->SetMode(HudEndOfGame);
    pad.buttons[0] = 1;
    frame(0.1f);
    pad.buttons[0] = 0;
    frame(5.0f);
    EXPECT_TRUE(host.pages.empty()) << "a button during the end screen's pause";
    pad.lY = -1000;
    frame(0.1f);
    EXPECT_TRUE(host.pages.empty()) << "the stick pushed";
    pad.buttons[2] = 1;
    frame(0.1f);
    EXPECT_EQ(std::vector<int>({3}), host.pages);
    pad = {};
    input.Poll(0.1f);
    input.UseControlScheme(ControlScheme::KeyboardMouse);
    ReleaseScriptedDevices();
}

TEST_F(CGameUIScreenTest, TheGameOverButtonsLieBelowItsTitle) {
    ui->SetMode(HudGameOver);
    ASSERT_NE(nullptr, ui->modeMenu);
    const float titleHeight = MeasureTextHeight("Try Again", 72, "Zuvozovaruv");
    ASSERT_GT(titleHeight, 36.0f);
    const float titleBottom = static_cast<float>(ScreenHeight()) / 2.0f + titleHeight / 2.0f;
    for (int id : {1, 2}) {
        const CMenuWidget* button = ui->modeMenu->Find(id);
        ASSERT_NE(nullptr, button) << id;
        EXPECT_GE(button->y, titleBottom) << button->GetText();
    }
}

// The radar turns with the body, not with where the soldier is about to turn to: a soldier placed
// facing north-east sees the foe before him at the top and the friend behind him at the bottom.
TEST_F(CGameUITest, TheRadarPutsTheSoldiersFacingAtTheTop) {
    SoldierTypes.assign(1, SoldierType{});
    SoldierTypes[0].maxHealth = 100.0f;
    const Vec3 self = {4.0f, -3.0f, 0.0f};
    Soldier* soldier = world->CreateSoldier(0, 0, self, -0.8f);
    ASSERT_TRUE(soldier);
    const Vec3 ahead = soldier->body.facing;
    ASSERT_GT(ahead.x, 0.5f);
    ASSERT_GT(ahead.y, 0.5f);
    Soldier* friendBehind = world->CreateSoldier(0, 0, self - ahead * 20.0f, 0.0f);
    Soldier* foe = world->CreateSoldier(0, 1, self + ahead * 10.0f, 0.0f);
    ASSERT_TRUE(friendBehind && foe);
    soldier->SetFacingTarget({0.0f, -1.0f, 0.0f}, false);
    PlayerController::Instance().SetSoldier(soldier);
    ui->Update(0.05f);
    PlayerController::Instance().SetSoldier(nullptr);
    SoldierTypes.clear();
    // The friend's team is listed first, the foe's next, the soldier himself last.
    ASSERT_EQ(3u, ui->radar.sources.size());
    const RadarBlip& behind = ui->radar.sources[0];
    const RadarBlip& before = ui->radar.sources[1];
    EXPECT_EQ(RadarBlip::Friend, behind.kind);
    EXPECT_NEAR(0.0f, behind.x, 1e-3f);
    EXPECT_NEAR(20.0f, behind.y, 1e-3f) << "the friend straight behind is straight down";
    EXPECT_EQ(RadarBlip::Foe, before.kind);
    EXPECT_NEAR(0.0f, before.x, 1e-3f);
    EXPECT_NEAR(-10.0f, before.y, 1e-3f) << "the foe straight ahead is straight up";
}

// The end of a Slayer game: the closing line stands in the middle of the score table's panel, clear
// of its border (the table's own columns lie in its upper half).
TEST_F(CGameUIScreenTest, TheClosingLineStandsCentredInsideTheScoreTable) {
    UseShippedRegularLayout();
    world->setup.gameType = GameSlayer;
    ui->SetMode(HudEndOfGame);
    ui->Update(5.1f);
    DrawFrame();
    const int cx = screenWidth / 2, cy = screenHeight / 2;
    const Bounds line = WhiteWithin(cy, screenHeight);
    ASSERT_GT(line.count, 100) << "no closing line below the table's columns";
    constexpr int Border = 12;
    EXPECT_LE(line.bottom, cy + 200 - Border);
    EXPECT_GE(line.left, cx - 320 + Border);
    EXPECT_LE(line.right, cx + 320 - Border);
    EXPECT_NEAR((line.left + line.right) / 2.0, cx, 6.0);
}

// The player's row of the score table: the pulsing bar behind it begins where the names begin, a
// few pixels before the first letter, not inside the name.
TEST_F(CGameUIScreenTest, ThePlayersBarInTheScoreTableBeginsWithTheNames) {
    UseShippedRegularLayout();
    const std::vector<Profile> savedProfiles = Profiles::List();
    Profiles::List().assign(1, Profile{});
    Profiles::List()[0].name = "Ann";
    SoldierTypes.assign(1, SoldierType{});
    SoldierTypes[0].maxHealth = 100.0f;
    // A Slayer level of the player's side and one other, for the table's rows.
    std::ofstream("slayer.txt") << "Soldiers\ncnt: 2\nteam\ttype\tpos\t\trot\n0\t0\t(0.00,0.00,0.00)\t0.00\n"
                                   "1\t0\t(10.00,0.00,0.00)\t0.00\n";
    world->setup.gameType = GameSlayer;
    ASSERT_TRUE(world->LoadLevel("slayer.txt", LevelAll));
    ui->SetMode(HudEndOfGame);
    ui->Update(5.1f);
    DrawFrame();
    std::vector<uint8_t> rgba(static_cast<std::size_t>(screenWidth) * screenHeight * 4);
    glReadPixels(0, 0, screenWidth, screenHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The player's side is green: its name in bright green, the bar a long run of green brighter
    // than the panel's own, which the middle of the panel shows.
    const auto pixel = [&](int x, int y) {
        return &rgba[(static_cast<std::size_t>(screenHeight - 1 - y) * screenWidth + x) * 4];
    };
    const int panelGreen = pixel(screenWidth / 2, screenHeight / 2)[1];
    int barLeft = screenWidth, nameLeft = screenWidth;
    for (int y = screenHeight / 2 - 200; y < screenHeight / 2; ++y) {
        int run = 0;
        for (int x = screenWidth / 2 - 320; x < screenWidth / 2; ++x) {
            const uint8_t* p = pixel(x, y);
            if (p[1] >= 200 && p[0] <= 100) nameLeft = std::min(nameLeft, x);
            run = p[1] >= panelGreen + 30 ? run + 1 : 0;
            if (run == 40) barLeft = std::min(barLeft, x - 39);
        }
    }
    SoldierTypes.clear();
    Profiles::List() = savedProfiles;
    ASSERT_LT(barLeft, screenWidth) << "no bar";
    ASSERT_LT(nameLeft, screenWidth) << "no name";
    EXPECT_LE(barLeft, nameLeft);
    EXPECT_LE(nameLeft - barLeft, 8);
}

// The parts panel's anchor is a place, not a label: in play, nothing shows where it stands.
TEST_F(CGameUIScreenTest, ThePartsPanelsAnchorShowsNoLabel) {
    UseShippedRegularLayout();
    const CMenuWidget* anchor = ui->hudMenu->FindByText("Parts");
    ASSERT_NE(nullptr, anchor);
    ui->Update(0.1f);
    DrawFrame();  // a new menu's first frame is drawn transparent
    ui->Update(0.1f);
    DrawFrame();
    const int top = static_cast<int>(anchor->y - anchor->h);
    const Bounds label = WhiteWithin(top, top + 3 * static_cast<int>(anchor->h));
    EXPECT_EQ(0, label.count) << "from " << label.left << ", " << label.top;
}

// The ammunition icon shows the picture of the weapon in hand; Try Again starts the display's icon
// afresh as a new game shows it, not with the weapon the soldier held in the game given up.
TEST_F(CGameUIScreenTest, TryAgainStartsTheAmmunitionIconAsANewGameShowsIt) {
    const auto writePicture = [this](const char* name, uint8_t red, uint8_t green) {
        std::vector<uint8_t> rgb;
        for (int i = 0; i < 32 * 32; ++i) rgb.insert(rgb.end(), {red, green, 0});
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = image.height = 32;
        image.format = PNG_FORMAT_RGB;
        std::filesystem::create_directories(folder / "data" / "ui");
        ASSERT_TRUE(png_image_write_to_file(&image, (folder / "data" / "ui" / name).string().c_str(), 0, rgb.data(), 0,
                                            nullptr));
    };
    writePicture("riflegun_ammo.png", 0, 255);  // what a new game shows
    writePicture("rocket_ammo.png", 255, 0);
    UseShippedRegularLayout();
    ProjectileTypes.assign(2, ProjectileType{});
    ProjectileTypes[1].iconPath = "data\\ui\\rocket_ammo.png";
    SoldierTypes.assign(1, SoldierType{});
    SoldierTypes[0].maxHealth = 100.0f;
    RecordingHost host;
    ui->host = &host;
    const Vec3 icon = ui->IconSlotPos(2);
    const auto iconColour = [&] {
        DrawFrame();
        uint8_t p[4] = {};
        glReadPixels(static_cast<int>(icon.x), screenHeight - 1 - static_cast<int>(icon.y), 1, 1, GL_RGBA,
                     GL_UNSIGNED_BYTE, p);
        return p[0] > 200 && p[1] < 60 ? "rocket" : p[1] > 200 && p[0] < 60 ? "new game's" : "other";
    };

    Soldier* armed = world->CreateSoldier(0, 0, {0.0f, 0.0f, 0.0f}, 0.0f);
    ASSERT_TRUE(armed);
    armed->weapons.push_back(world->CreateWeapon(1, 0));
    armed->currentWeapon = static_cast<int>(armed->weapons.size()) - 1;
    ASSERT_EQ(armed->weapons.back(), armed->CurrentWeapon());
    PlayerController::Instance().SetSoldier(armed);
    EXPECT_STREQ("rocket", iconColour());

    ui->SetMode(HudGameOver);
    ui->menuChoice = 1;  // Try Again
    ui->modeMenu->Close();
    for (int frame = 0; frame < 100 && ui->modeMenu; ++frame) ui->Update(0.1f);
    ASSERT_EQ(1, host.tries);
    Soldier* unarmed = world->CreateSoldier(0, 0, {0.0f, 0.0f, 0.0f}, 0.0f);  // the lesson read again
    unarmed->weapons.clear();
    ASSERT_EQ(nullptr, unarmed->CurrentWeapon());
    PlayerController::Instance().SetSoldier(unarmed);
    EXPECT_STREQ("new game's", iconColour());
    PlayerController::Instance().SetSoldier(nullptr);
    ProjectileTypes.clear();
    SoldierTypes.clear();
}
