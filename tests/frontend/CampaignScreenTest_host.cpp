/*
 * Drives the campaign screen as a player would, by mouse input and timed updates, and checks its
 * pages, profiles, mission lists and game starts. The fixture writes small layouts and a mission
 * table into a test folder, fills the global profile list and builds a campaign over them. Most
 * checks click a widget, let the page change finish and then read the campaign's state or the
 * profiles. Starts are either captured as setups or let through to a real game on the state stack,
 * which needs a device. Profile list, documents folder and game starter are global, so the fixture
 * puts them back after each test.
 */
#include "app/DocumentsFolderHost.h"
#include "app/Profiles.h"
#include "app/StateStack.h"
#include "core/DataFault.h"
#include "core/UserFile.h"
#include "frontend/CCampaign.h"
#include "frontend/CampaignHandBack.h"
#include "frontend/CampaignRules.h"
#include "frontend/GameSetup.h"
#include "frontend/GameStarter.h"
#include "render/DeviceCallbacks.h"
#include "render/Graphics.h"
#include "render/Setup.h"
#include "tests/SourceRoot.h"
#include "tests/frontend/menu/MenuFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The count is taken from the rows themselves, so it cannot disagree with them, and an empty list
// still gives a complete section with a count of 0.
std::string Section(const std::string& name, const std::vector<std::string>& rows) {
    std::string text = name + "\ncnt: " + std::to_string(rows.size()) + "\nheader\n";
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

// Row i names the level prefix + i + ".txt", the title "T" + i and a time of 60, so
// MissionRows("o", 7) runs from o0.txt to o6.txt. The tests' expected level paths and time limits
// rest on this.
std::string MissionRows(const std::string& prefix, int count) {
    std::string rows;
    for (int i = 0; i < count; ++i)
        rows += prefix + std::to_string(i) + ".txt\tp.png\tT" + std::to_string(i) + "\t60\n";
    return rows;
}

// A campaign over small layouts: the missions page has its three column anchors, the difficulty
// panel with its button and anchors, and only two of the four point sliders (the campaign reads
// four); seven Objective missions and two Slayer ones.
class CampaignScreen : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Must come before the campaign is first made, since the campaign saves the profiles as it
        // comes and goes; this sends them to the test's folder. The list is then swapped for Ann,
        // Bo and Cy at indexes 0, 1 and 2, and the old one is kept for TearDown.
        SetHostDocumentsFolder(ToNativePath(GamePath("")));
        saved = Profiles::List();
        Profiles::List().clear();
        for (const char* name : {"Ann", "Bo", "Cy"}) Profiles::Add(name);
        const std::vector<std::string> anchors = {
            "0\t2\t(0.30,0.35)\t(10,10)\t0\t0", "0\t3\t(0.50,0.35)\t(10,10)\t0\t0", "0\t4\t(0.70,0.35)\t(10,10)\t0\t0"};
        const std::string empty = Section("DropDowns", {}) + Section("TextBoxes", {});
        // A row's second field is the id that Find takes, and its first is the group: "Delete
        // Profile" is id 4 in group 1, while "Delete" is id 6 in group 4, the group that the first
        // button puts on top of the group stack.
        Write("Profile.txt", Section("Buttons", {"1\t4\t(0.80,0.90)\t(40,20)\t0\tDelete Profile",
                                                 "4\t6\t(0.90,0.90)\t(40,20)\t1\tDelete"}) +
                                 empty + Section("Sprites", {anchors[0], anchors[1]}));
        Write("GameTypes.txt", Section("Buttons", {}));
        std::vector<std::string> missionAnchors = anchors;
        for (const char* row : {"0\t10\t(0.35,0.50)\t(10,10)\t0\t0", "0\t11\t(0.50,0.50)\t(10,10)\t0\t0",
                                "0\t12\t(0.65,0.50)\t(10,10)\t0\t0"})
            missionAnchors.emplace_back(row);
        Write(
            "Missions.txt",
            Section("Buttons", {"1\t8\t(0.78,0.90)\t(200,36)\t0\tDifficulty", "3\t9\t(0.42,0.70)\t(200,36)\t1\tBack"}) +
                empty + Section("Sprites", missionAnchors) + Section("Buttons3D", {}) + Section("Plain", {}) +
                Section("Heading", {}) + Section("CheckBoxes", {}) +
                Section("Sliders", {"1\t601\t(0.10,0.80)\t(200,20)\t0\t50", "1\t602\t(0.10,0.90)\t(200,20)\t0\t50"}));
        Write("mission_data.txt",
              "Objective\ncnt: 7\nheader\n" + MissionRows("o", 7) + "Slayer\ncnt: 2\nheader\n" + MissionRows("s", 2));
    }
    void TearDown() override {
        // Set only by CaptureStarts. The check keeps a test that never captured from replacing the
        // real starter with an empty function.
        if (realStarter) GameStarter() = realStarter;
        Profiles::List() = saved;
        SetHostDocumentsFolder("");
        MenuFixture::TearDown();
    }
    std::unique_ptr<CCampaign> Make(int page, int profile, int type) {
        return std::make_unique<CCampaign>(
            page, profile, type,
            std::array<std::string, 3>{GamePath("Profile.txt"), GamePath("GameTypes.txt"), GamePath("Missions.txt")},
            GamePath("mission_data.txt"));
    }
    // Lets the page's opening animation run out, then clicks the widget's middle once.
    void Click(CCampaign& campaign, const CMenuWidget& widget) {
        input.mouseX = static_cast<int>(widget.x + widget.w / 2);
        input.mouseY = static_cast<int>(widget.y + widget.h / 2);
        input.click = false;
        // The mouse already rests on the widget in this frame, but the click flag is raised only
        // for the short frame after it, so one call gives one click. The point is worked out
        // before both updates.
        campaign.Update(0.5f);
        input.click = true;
        campaign.Update(0.01f);
        input.click = false;
    }
    // A small device for the screens that draw, or start a game.
    static void StartDevice() {
        ::Setup device{};
        device.colour32 = true;
        device.width = 64;
        device.height = 48;
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &device));
    }
    static void StopDevice() {
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
    }
    // Keeps each game the campaign starts in `started` instead of starting it, until the test ends.
    void CaptureStarts() {
        realStarter = GameStarter();
        // The lambda holds the fixture's this pointer inside a global, so it must not outlive the
        // test; TearDown puts the real starter back. It returns no state, so no game screen is
        // made.
        GameStarter() = [this](const GameSetup& setup) -> GameState* {
            started.push_back(setup);
            return nullptr;
        };
    }
    // The shipped file, copied into the folder: the menus write their layouts back when they go.
    void Ship(const std::string& name) const {
        const std::filesystem::path shipped = std::filesystem::path(SourceRoot) / "data" / "menu" / name;
        std::filesystem::copy_file(shipped, ToNativePath(GamePath(name)),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Updates until the page has finished changing.
    void Settle(CCampaign& campaign) {
        // A change is under way while the pending page differs from the shown one. The limit of
        // 100 frames, 5 s of menu time, makes a page that never changes fail the caller's check
        // instead of hanging the test.
        for (int frame = 0; frame < 100 && campaign.Pending() != campaign.Page(); ++frame) campaign.Update(0.05f);
        campaign.Update(0.5f);
    }
    std::vector<Profile> saved;
    std::vector<GameSetup> started;
    std::function<GameState*(const GameSetup&)> realStarter;
};

// Every game type's missions are reached from the missions page that a profile opens, through the
// game-type page, and its Back returns to the profiles.
TEST_F(CampaignScreen, TheShippedMissionsPageLeadsToEveryGameTypesMissions) {
    for (const char* name : {"Missions.txt", "GameTypes.txt", "mission_data.txt"}) Ship(name);
    auto campaign = Make(CampaignPage::Missions, 1, 0);
    const char* const types[] = {"Objective", "Slayer", "Flag"};
    const char* const labels[] = {"Missions", "Slayer", "Flag"};
    // Objective comes last so that each round really switches type: the first campaign is made
    // with type 0 and goes to 1, the next goes from 1 to 2, and the last from 2 to 0.
    for (int type : {1, 2, 0}) {
        const CMenuWidget* way = campaign->Menu(CampaignPage::Missions)->FindByText("Game Types");
        ASSERT_NE(way, nullptr) << "the missions page has no way to the game types";
        Click(*campaign, *way);
        Settle(*campaign);
        ASSERT_EQ(campaign->Page(), CampaignPage::GameTypes);
        const CMenuWidget* choice = campaign->Menu(CampaignPage::GameTypes)->FindByText(types[type]);
        ASSERT_NE(choice, nullptr) << types[type];
        Click(*campaign, *choice);
        ASSERT_EQ(campaign->Page(), CampaignPage::Missions);
        EXPECT_EQ(campaign->CurrentGameType(), type);
        EXPECT_EQ(campaign->Menu(CampaignPage::Missions)->Find(501)->GetText(), labels[type]);
        ASSERT_FALSE(campaign->Missions(type).empty()) << types[type];
        Click(*campaign, *campaign->Missions(type)[0].sprite);
        EXPECT_EQ(campaign->Pending(), CampaignPage::StartGame) << "the first mission of " << types[type] << " opens";
        // The old campaign is already on its way to starting a game, so the next round needs a new
        // one, opened on the type just chosen.
        campaign = Make(CampaignPage::Missions, 1, type);
    }
}

// A lesson's title names its topic ("Boot Camp: Pieces"), which its instructor's lines teach.
TEST_F(CampaignScreen, EachLessonIsNamedAfterWhatItsLinesTeach) {
    Ship("mission_data.txt");
    auto campaign = Make(CampaignPage::Missions, 1, 0);
    const std::vector<MissionInfo>& lessons = campaign->Missions(0);
    ASSERT_EQ(lessons.size(), 4u);
    for (std::size_t n = 0; n < lessons.size(); ++n) {
        const std::string& title = lessons[n].title;
        // The topic without its ending: "Moving" is spoken of as "move".
        const std::string topic = title.substr(title.rfind(' ') + 1);
        // "Pieces" has six letters, so max(3, 6 - 3) keeps "Pie", and "Moving" keeps "Mov", which
        // "move" contains once both sides are in lower case. At least three letters are kept, so
        // that a short topic does not shrink to a stem that matches almost anything.
        std::string stem = topic.substr(0, std::max<std::size_t>(3, topic.size() - 3));
        std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string lines;
        for (const char* suffix : {".txt", "_pad.txt"}) {
            // Lessons count from 0 but their files from 1, so lesson 0 reads dialogue01.txt and
            // dialogue01_pad.txt. A file that does not open adds nothing, and the check below
            // fails only if both gave no text.
            std::ifstream file(std::string(SourceRoot) + "/data/dialogue/dialogue0" + std::to_string(n + 1) + suffix);
            lines += std::string(std::istreambuf_iterator<char>(file), {});
        }
        std::transform(lines.begin(), lines.end(), lines.begin(), [](unsigned char c) { return std::tolower(c); });
        ASSERT_FALSE(lines.empty()) << n + 1;
        EXPECT_NE(lines.find(stem), std::string::npos) << title << ": its lines never speak of it";
    }
}

TEST_F(CampaignScreen, OnlyTheCurrentListsScreenIsShown) {
    auto campaign = Make(CampaignPage::Missions, -1, 0);
    auto shown = [&](int type) {
        int count = 0;
        for (const MissionInfo& m : campaign->Missions(type)) count += m.sprite && !m.sprite->hidden ? 1 : 0;
        return count;
    };
    // Seven Objective missions at six to a screen leave one, index 6, for the second screen.
    // ShowMissionList takes the type first and the screen second.
    EXPECT_EQ(shown(0), 6);
    EXPECT_EQ(shown(1), 0) << "another list's sprites stay hidden";
    campaign->ShowMissionList(0, 1);
    EXPECT_EQ(shown(0), 1);
    EXPECT_FALSE(campaign->Missions(0)[6].sprite->hidden);
    campaign->ShowMissionList(1, 0);
    EXPECT_EQ(shown(0), 0);
    EXPECT_EQ(shown(1), 2);
}

TEST_F(CampaignScreen, TheDifficultyPanelTakesClicksOnlyWhileItsButtonHasOpenedIt) {
    auto campaign = Make(CampaignPage::Missions, 1, 0);
    CMenu& menu = *campaign->Menu(CampaignPage::Missions);
    const CMenuWidget& hard = *menu.Find(CCampaign::FirstDifficultyId + 2);
    // The same picture is clicked twice, before and after button 8 opens the panel, so only the
    // panel's state can explain the different results. The reference stays in use to the end,
    // where the picture must be hidden again.
    Click(*campaign, hard);
    EXPECT_EQ(campaign->Difficulty(), 0) << "the closed panel's pictures are not drawn, so they take no clicks";
    Click(*campaign, *menu.Find(8));
    EXPECT_FALSE(menu.Find(9)->hidden);
    for (const MissionInfo& mission : campaign->Missions(0)) EXPECT_TRUE(mission.sprite->hidden);
    Click(*campaign, hard);
    EXPECT_EQ(campaign->Difficulty(), 2);
    Click(*campaign, *menu.Find(9));
    EXPECT_TRUE(hard.hidden);
    // Counts over both lists on purpose: if closing the panel simply showed every sprite, the sum
    // would be 7 + 2 = 9, and if it showed both lists' first screens, 6 + 2 = 8, instead of 6.
    int shown = 0;
    for (int type = 0; type < 2; ++type)
        for (const MissionInfo& mission : campaign->Missions(type)) shown += mission.sprite->hidden ? 0 : 1;
    EXPECT_EQ(shown, CCampaign::MissionsPerScreen) << "only the current list's screen comes back";
}

TEST_F(CampaignScreen, OnlyAnOpenMissionOfTheCurrentListStarts) {
    auto campaign = Make(CampaignPage::Missions, 1, 0);
    EXPECT_TRUE(Profiles::List()[1].missions[0][0].unlocked);
    EXPECT_FALSE(Profiles::List()[1].missions[0][1].unlocked);
    Click(*campaign, *campaign->Missions(0)[1].sprite);
    EXPECT_EQ(campaign->Pending(), CampaignPage::Missions) << "a closed mission does not start";
    // The Objective list holds indexes 0 to 6, so 7 is the first one outside it. It is passed
    // directly because no sprite exists to click for it.
    campaign->SelectMission(7);
    EXPECT_EQ(campaign->Pending(), CampaignPage::Missions) << "past the end of the list";
    Click(*campaign, *campaign->Missions(0)[0].sprite);
    EXPECT_EQ(campaign->Pending(), CampaignPage::StartGame);
    EXPECT_EQ(campaign->ChosenIndex(), 0);
}

TEST_F(CampaignScreen, DeletingAProfileRekeysTheLaterSprites) {
    auto campaign = Make(CampaignPage::Profiles, -1, 0);
    CMenu& menu = *campaign->Menu(CampaignPage::Profiles);
    // The place of slot 1 is read before the deletion. Sprite ids are 999 plus the profile's
    // index, so removing Bo (1000) must move Cy from 1001 to 1000 and into this place, and leave
    // nothing at 1001. A stale id would let a click choose the wrong profile.
    const CCampaign::Point third = campaign->ProfileButtonPos(1);
    Click(*campaign, *menu.Find(4));
    Click(*campaign, *menu.Find(1000));
    ASSERT_EQ(campaign->CurrentProfile(), 1);
    EXPECT_EQ(campaign->GroupStack().back(), 4);
    Click(*campaign, *menu.Find(6));
    ASSERT_EQ(Profiles::List().size(), 2u);
    EXPECT_EQ(Profiles::List()[1].name, "Cy");
    ASSERT_NE(menu.Find(999), nullptr);
    ASSERT_NE(menu.Find(1000), nullptr);
    EXPECT_EQ(menu.Find(1001), nullptr);
    EXPECT_FLOAT_EQ(menu.Find(1000)->x, third.x);
    EXPECT_FLOAT_EQ(menu.Find(1000)->y, third.y);
}

TEST_F(CampaignScreen, AChosenMissionStartsTheGameWithItsSetupOnceTheMenuHasClosed) {
    CaptureStarts();
    auto campaign = Make(CampaignPage::Missions, 1, 0);
    // Only the first mission starts out open, so the second is unlocked by hand. Using index 1 and
    // profile 1 shows that the setup carries the choices made and not zeros.
    Profiles::List()[1].missions[0][1].unlocked = true;
    CMenu& menu = *campaign->Menu(CampaignPage::Missions);
    Click(*campaign, *menu.Find(8));
    Click(*campaign, *menu.Find(CCampaign::FirstDifficultyId + 2));
    Click(*campaign, *menu.Find(9));
    Click(*campaign, *campaign->Missions(0)[1].sprite);
    EXPECT_TRUE(started.empty()) << "the game waits for the menu's closing animation";
    for (int frame = 0; frame < 100 && started.empty(); ++frame) campaign->Update(0.05f);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].levelPath, "data\\levels\\o1.txt");
    EXPECT_EQ(started[0].gameType, 0);
    EXPECT_EQ(started[0].missionIndex, 1);
    EXPECT_EQ(started[0].timeLimit, 60);
    EXPECT_EQ(started[0].profileIndex, 1);
    EXPECT_FLOAT_EQ(started[0].difficulty, 0.66f);
}

// Each profile's list of a game type is as long as the table's; the campaign saves the profiles as
// it comes and goes, and the next start must read back what it wrote, whatever the lists' lengths.
TEST_F(CampaignScreen, ProfilesOverALongMissionTableComeBackWholeAfterARestart) {
    for (const int count : {130, 2000}) {
        SCOPED_TRACE(count);
        Write("mission_data.txt", "Objective\ncnt: 2\nheader\n" + MissionRows("o", 2) +
                                      "Slayer\ncnt: " + std::to_string(count) + "\nheader\n" + MissionRows("s", count));
        // Making the campaign and dropping it at once runs both of its saves. The list is then
        // emptied, so the three profiles checked below can only have come from the file. The
        // second round starts from the profiles loaded in the first, so their Slayer lists must
        // grow from 130 to 2000.
        Make(CampaignPage::Missions, 1, 1).reset();
        Profiles::List().clear();
        Profiles::Load();
        ASSERT_EQ(Profiles::List().size(), 3u);
        for (const Profile& profile : Profiles::List()) {
            EXPECT_EQ(profile.missions[1].size(), static_cast<std::size_t>(count)) << profile.name;
            EXPECT_TRUE(profile.missions[1][0].unlocked) << profile.name;
        }
        // No copy set aside means that loading took the file as it was, and did not treat it as
        // damaged.
        EXPECT_FALSE(std::filesystem::exists(ToNativePath(UserFile::KeptAsidePath(Profiles::GetPath(), 1))));
    }
}

// The campaign screen a game hands back to, made as the program's maker makes it over the fixture's
// files, with what it was asked for.
struct HandBack {
    static std::function<GameState*(int page, int profile, int type)> maker;
    static std::vector<std::array<int, 3>> asked;
    // Static, so that it can be handed over as a plain function, while maker holds the lambda that
    // needs the fixture. Each request is noted before the screen is made, and maker must be set
    // before the first one.
    static GameState* Make(int page, int profile, int type) {
        asked.push_back({page, profile, type});
        return maker(page, profile, type);
    }
};
std::function<GameState*(int, int, int)> HandBack::maker;
std::vector<std::array<int, 3>> HandBack::asked;

// A mission whose level file is missing starts a game screen with nothing to play: it is told, and the
// player is back on the missions page of the profile and game type he left.
TEST_F(CampaignScreen, AMissionWhoseLevelIsMissingIsToldAndLeadsBackToItsMissions) {
    StartDevice();
    // The campaign is released to a bare pointer because the state stack takes it over. The lambda
    // captures the fixture, so both it and the screen maker are cleared again at the end of the
    // test.
    HandBack::maker = [this](int page, int profile, int type) { return Make(page, profile, type).release(); };
    HandBack::asked.clear();
    SetCampaignScreenMaker(&HandBack::Make);
    StateStack& stack = StateStack::Get();
    for (const int type : {0, 1}) {
        SCOPED_TRACE(type);
        CCampaign* campaign = Make(CampaignPage::Missions, 2, type).release();
        stack.Push(campaign);
        campaign->SelectMission(0);
        // Ticks through the closing animation until the real starter has put the game screen on
        // the stack. The campaign pointer is not used after this, since its state may be gone by
        // then.
        for (int frame = 0; frame < 100 && stack.CurrentName() == "CCampaign"; ++frame) stack.Tick(0.05f);
        ASSERT_EQ(stack.CurrentName(), "CGame");
        // Cleared only now, so that the single request counted below is the one the game makes
        // when it hands back.
        HandBack::asked.clear();
        for (int frame = 0; frame < 3; ++frame) stack.Tick(0.05f);
        EXPECT_EQ(stack.CurrentName(), "CCampaign");
        ASSERT_EQ(HandBack::asked.size(), 1u);
        EXPECT_EQ(HandBack::asked[0], (std::array<int, 3>{CampaignPage::Missions, 2, type}));
        const std::string level = type == 0 ? "data\\levels\\o0.txt" : "data\\levels\\s0.txt";
        const std::vector<std::string> reported = ReportedDataFaults();
        EXPECT_EQ(1, std::count(reported.begin(), reported.end(),
                                level + ": the level cannot be opened; the game goes back to the missions\n"));
        // Clear takes the states off the stack and DeletePending then frees them, so the next
        // round starts from an empty stack and the device is released only after the screens are
        // gone.
        stack.Clear();
        stack.DeletePending();
    }
    SetCampaignScreenMaker(nullptr);
    HandBack::maker = nullptr;
    StopDevice();
}

// A play time the profiles file holds beyond any the clock shows (1e30 seconds) is shown held, and
// told, when the campaign shows the profile's progress.
TEST_F(CampaignScreen, APlayTimeBeyondTheClocksIsShownHeldAndTold) {
    StartDevice();
    ASSERT_TRUE(
        UserFile::Write(Profiles::GetPath(), "1\nKai\n0\n1e30\n0\n0\n0\n0\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\nshitty\n"));
    Profiles::Load();
    ASSERT_EQ(Profiles::List().size(), 1u);
    // Opens on the game-type page, where the profile's progress is shown. The time is told as it
    // is drawn, which is why this test needs a device and a Draw call.
    auto campaign = Make(CampaignPage::GameTypes, 0, 0);
    campaign->Update(0.5f);
    campaign->Draw();
    const std::vector<std::string> reported = ReportedDataFaults();
    // rfind with position 0 can match only at the start of the line, so this looks for a prefix
    // and leaves the rest of the wording free.
    EXPECT_NE(std::find_if(reported.begin(), reported.end(),
                           [](const std::string& line) { return line.rfind("a profile's play time: ", 0) == 0; }),
              reported.end());
    // The campaign goes before the device, so its menus are never left holding on to a released
    // one.
    campaign.reset();
    StopDevice();
}

TEST_F(CampaignScreen, TheSlidersOpenAtTheChosenProfilesPoints) {
    // Set before the campaign is made, and on the last profile, so that sliders left at 0 or
    // filled from another profile would fail the check. Slider 601 shows squad[0] and 602 shows
    // squad[1].
    Profiles::List()[2].squad[0] = 15;
    Profiles::List()[2].squad[1] = 20;
    auto campaign = Make(CampaignPage::Profiles, -1, 0);
    Click(*campaign, *campaign->Menu(CampaignPage::Profiles)->Find(CCampaign::FirstProfileSpriteId + 2));
    for (int frame = 0; frame < 100 && campaign->Page() != CampaignPage::Missions; ++frame) campaign->Update(0.05f);
    ASSERT_EQ(campaign->Page(), CampaignPage::Missions);
    CMenu& menu = *campaign->Menu(CampaignPage::Missions);
    EXPECT_EQ(menu.Find(601)->GetValue(), 15);
    EXPECT_EQ(menu.Find(602)->GetValue(), 20);
}

TEST_F(CampaignScreen, PointsOfALayoutWithFewerSlidersReachTheProfileWithinTheirShare) {
    auto campaign = Make(CampaignPage::Missions, 1, 0);
    CMenu& menu = *campaign->Menu(CampaignPage::Missions);
    ASSERT_EQ(menu.Find(603), nullptr) << "the fixture lays out two of the four sliders";
    // The first slider takes 30 of the 50 points, so dragging the second to its full 50 must stop
    // at 50 - 30 = 20. The two sliders that the layout lacks must count as 0 here.
    menu.Find(601)->SetValue(30);
    CMenuWidget& rockets = *menu.Find(602);
    // Grab the handle at 0 and drag it to the bar's right end.
    input.mouseX = static_cast<int>(rockets.x) + 1;
    input.mouseY = static_cast<int>(rockets.y + rockets.h / 2);
    // A drag needs its frames in this order: one with the button up to end the opening animation,
    // one that presses on the handle, one that moves while held, and one that lets go. The last
    // check reads the points from the profile, not only from the slider.
    campaign->Update(0.5f);
    input.down = true;
    campaign->Update(0.01f);
    input.mouseX = static_cast<int>(rockets.x + rockets.w);
    campaign->Update(0.01f);
    input.down = false;
    campaign->Update(0.01f);
    EXPECT_EQ(rockets.GetValue(), CampaignRules::MaxSliderPoints - 30) << "clamped to what the gun slider leaves";
    EXPECT_EQ(Profiles::List()[1].squad[1], rockets.GetValue());
}

}  // namespace

namespace {

// A mission time that is no number, or one the game's clock cannot count to, is told with its line
// and starts the mission without a limit instead of an undefined one.
TEST_F(CampaignScreen, AMissionTimeTheClockCannotCountToStartsAtZeroAndIsTold) {
    CaptureStarts();
    // Each text fails differently: "nan" is no number, "1e999" overflows even a double, and 3e9
    // and -3e9 are ordinary numbers that lie outside a 32-bit int, whose largest value is
    // 2147483647.
    for (const char* time : {"nan", "1e999", "3e9", "-3e9"}) {
        SCOPED_TRACE(time);
        Write("mission_data.txt",
              std::string("Objective\ncnt: 2\nheader\no0.txt\tp.png\tT0\t") + time + "\no1.txt\tp.png\tT1\t60\n");
        started.clear();
        auto campaign = Make(CampaignPage::Missions, 1, 0);
        campaign->SelectMission(0);
        for (int frame = 0; frame < 100 && started.empty(); ++frame) campaign->Update(0.05f);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].timeLimit, 0);
        const std::vector<std::string> reported = ReportedDataFaults();
        EXPECT_EQ(1, std::count(reported.begin(), reported.end(),
                                GamePath("mission_data.txt") + ":4: Objective row 1: the time " + time +
                                    " is not one the game's clock can count to; it is read as 0\n"));
    }
}

}  // namespace
