/*
 * Runs the campaign menus, from choosing a profile to starting a mission. One page is current at a
 * time; Update handles its input by widget id and Draw paints it. A page change either happens at
 * once through SetPage, or a handler closes the menu and sets pending, and UpdateTransition acts
 * once the menu has closed. Widget ids and list indices are tied together: an id minus the first
 * id of its kind gives the profile or mission number. Layouts must be loaded before generated
 * buttons are placed, and missions before profile flags are matched to them.
 */
#include "frontend/CCampaign.h"

#include "app/Mouse.h"
#include "app/Profiles.h"
#include "app/ScreenSize.h"
#include "app/StateStack.h"
#include "core/ClampToInt.h"
#include "core/GamePath.h"
#include "frontend/CTitle.h"
#include "frontend/CampaignRules.h"
#include "frontend/GameSetup.h"
#include "frontend/GameStarter.h"
#include "frontend/menu/CMenu.h"
#include "render/Draw.h"
#include "render/Graphics.h"
#include "render/PrintText.h"
#include "render/RenderStates.h"
#include "scene/GameCamera.h"
#include "scene/ViewProjection.h"

#include <algorithm>
#include <fstream>

namespace {

constexpr const char* MissionDataPath = "data\\menu\\mission_data.txt";
constexpr const char* TextFace = "VavadUvavu";
constexpr const char* GameTypeLabels[] = {"Missions", "Slayer", "Flag"};
constexpr int GameTypeLabelId = 501;
constexpr int NameBoxId = 201;
constexpr int MissionTitleAnchorId = 7;
constexpr int PanelId = 9;
constexpr int OpenPanelId = 8;
constexpr float UnchosenDifficultyAlpha = 0.35f;
// The missions page's way to the game-type page, the only page that leads to the other types.
constexpr int GameTypesButtonId = 103;
// Squad sliders have consecutive ids from here, so an id minus this value is the slider's slot.
constexpr int FirstSliderId = 601;

// Order matters: the constructor loads the first path into the Profiles menu and the other two
// into the menus of the pages that follow it.
const std::array<std::string, 3>& GameLayouts() {
    static const std::array<std::string, 3> paths = {"data\\menu\\Profile.txt", "data\\menu\\GameTypes.txt",
                                                     "data\\menu\\Missions.txt"};
    return paths;
}

// Gives null for an index outside the list, as happens when no profile exists, so callers must
// check. The pointer goes into the vector itself and must not be kept while profiles are added or
// removed.
Profile* ProfileAt(int index) {
    std::vector<Profile>& list = Profiles::List();
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

int ProfileCount() { return static_cast<int>(Profiles::List().size()); }

bool IsVisible(const CMenuWidget* widget) { return widget && !widget->hidden; }

PackedColor White(float alpha) { return PackColor(1.0f, 1.0f, 1.0f, std::clamp(alpha, 0.0f, 1.0f)); }

}  // namespace

CCampaign::CCampaign(int firstPage, int profileIndex, int type)
    : CCampaign(firstPage, profileIndex, type, GameLayouts(), MissionDataPath) {}

// A negative profile index becomes 0, but an index past the end is kept and simply finds no
// profile. The game type is limited to 0 to 2 because it indexes the mission lists and labels
// without further checks.
CCampaign::CCampaign(int firstPage, int profileIndex, int type, const std::array<std::string, 3>& layoutPaths,
                     const std::string& missionDataPath)
    : page(firstPage),
      pending(firstPage),
      profile(profileIndex >= 0 ? profileIndex : 0),
      gameType(std::clamp(type, 0, 2)) {
    GameCamera& camera = cameras.Get(0);
    camera.SetPosition({0, -20, 0}, false);
    camera.SetTarget({0, 0, 0}, false);
    camera.SetUp({0, 0, 1}, false);
    for (auto& menu : menus) menu = std::make_unique<CMenu>();
    // The options page is run by the options member instead of a menu, so its slot stays null and
    // CurrentMenu returns null there.
    menus[CampaignPage::Options].reset();
    for (int slot = 0; slot < 3; ++slot)
        menus[static_cast<std::size_t>(CampaignPage::Profiles + slot)]->Load(
            layoutPaths[static_cast<std::size_t>(slot)]);
    SetPage(firstPage);
    lockedPicture.LoadInterface("data\\menu\\unknownlevel.png");
    playerBox.LoadInterface("data\\menu\\player_box.png");
    Mouse::SetCursorImage("data\\ui\\target.png", 0.0f);
    LoadMissionData(missionDataPath);
    // Button positions need the loaded layout, and matching the flags needs the mission lists, so
    // this loop follows both.
    for (int i = 0; i < std::min(ProfileCount(), static_cast<int>(Profiles::MaxProfiles)); ++i) {
        const Point at = ProfileButtonPos(i);
        menus[CampaignPage::Profiles]->AddSprite(1, FirstProfileSpriteId + i, {}, at.x, at.y, 350, 128, false);
        SyncProfileMissions(i);
    }
    // LoadMissionData adds the sprites of all lists unhidden. This hides them except for the first
    // screen of the current game type, which SetPage could not do while the lists were empty.
    ShowMissionList(gameType, 0);
    Profiles::Save();
}

CCampaign::~CCampaign() {
    // The menus write their layouts back when they go: generated widgets must not end up there.
    CMenu& missionMenu = *menus[CampaignPage::Missions];
    for (int d = 0; d < 3; ++d) missionMenu.Remove(FirstDifficultyId + d);
    for (const auto& list : missions)
        for (const MissionInfo& mission : list)
            if (mission.sprite) missionMenu.Remove(mission.sprite->id);
    for (int i = 0; i < 8; ++i) menus[CampaignPage::Profiles]->Remove(FirstProfileSpriteId + i);
    for (auto& menu : menus) menu.reset();
    Profiles::Save();
}

// A missing menu or anchor gives the origin, so the generated buttons are then placed by their
// offset alone.
CCampaign::Point CCampaign::AnchorPoint(const CMenu* menu, int id) const {
    const CMenuWidget* anchor = menu ? menu->Find(id) : nullptr;
    return anchor ? Point{anchor->x, anchor->y} : Point{0.0f, 0.0f};
}

CCampaign::Point CCampaign::ProfileButtonPos(int i) const {
    const Point anchor = AnchorPoint(menus[CampaignPage::Profiles].get(), CampaignRules::ProfileAnchorId(i));
    const CampaignRules::Offset offset = CampaignRules::ProfileSlotOffset(i);
    return {anchor.x + offset.x, anchor.y + offset.y};
}

CCampaign::Point CCampaign::MissionButtonPos(int i) const {
    const Point anchor = AnchorPoint(menus[CampaignPage::Missions].get(), CampaignRules::MissionAnchorId(i));
    const CampaignRules::Offset offset = CampaignRules::MissionSlotOffset(i);
    return {anchor.x + offset.x, anchor.y + offset.y};
}

// Anchors 10, 11 and 12 mark the centres of the 64-pixel pictures, hence the shift by half: an
// anchor at (400, 300) puts the picture's corner at (368, 268).
CCampaign::Point CCampaign::DifficultyButtonPos(int d) const {
    const Point anchor = AnchorPoint(menus[CampaignPage::Missions].get(), 10 + d);
    return {anchor.x - 32.0f, anchor.y - 32.0f};
}

// Reads the mission table and builds the mission lists with a clickable sprite for each row. If
// the file cannot be opened it returns false before changing anything, so no mission or difficulty
// sprites are made.
bool CCampaign::LoadMissionData(const std::string& path) {
    std::ifstream in;
    if (!OpenGameStream(in, path)) return false;
    const MissionLists rows = ParseMissionData(in, path);
    CMenu& missionMenu = *menus[CampaignPage::Missions];
    // Counts through all the lists without restarting, so sprite ids differ across game types.
    // With 20 missions in type 0, the second mission of type 1 gets FirstMissionSpriteId + 21,
    // while its position still comes from row 1 of its own list.
    int number = 0;
    for (std::size_t type = 0; type < missions.size(); ++type) {
        for (const MissionInfo& old : missions[type])
            if (old.sprite) missionMenu.Remove(old.sprite->id);
        missions[type].clear();
        for (std::size_t r = 0; r < rows[type].size(); ++r) {
            const MissionRow& row = rows[type][r];
            MissionInfo info;
            info.picture.LoadInterface("data\\menu\\" + row.pictureName);
            info.levelPath = "data\\levels\\" + row.levelName;
            info.title = row.title;
            info.timeLimit = row.timeLimit;
            const Point at = MissionButtonPos(static_cast<int>(r));
            missionMenu.AddSprite(1, FirstMissionSpriteId + number, {}, at.x, at.y, 150, 150, false);
            info.sprite = missionMenu.Find(FirstMissionSpriteId + number);
            missions[type].push_back(info);
            ++number;
        }
    }
    // The difficulty pictures show, and take clicks, only with their panel.
    for (int d = 0; d < 3; ++d) {
        const Point at = DifficultyButtonPos(d);
        missionMenu.AddSprite(3, FirstDifficultyId + d, {}, at.x, at.y, 64, 64, true);
    }
    difficultyPictures[0].LoadInterface("data\\menu\\difficulty_easy.png");
    difficultyPictures[1].LoadInterface("data\\menu\\difficulty_medium.png");
    difficultyPictures[2].LoadInterface("data\\menu\\difficulty_hard.png");
    return true;
}

// Brings a profile's flags into line with the loaded missions. Flags are only added, so progress
// stays: a profile with 3 flags for 5 missions gets 2 locked ones. The first flag of a list is
// unlocked so that there is something to start. An index without a profile does nothing.
void CCampaign::SyncProfileMissions(int profileIndex) {
    Profile* target = ProfileAt(profileIndex);
    if (!target) return;
    for (std::size_t type = 0; type < missions.size(); ++type) {
        std::vector<MissionFlag>& flags = target->missions[type];
        while (flags.size() < missions[type].size()) flags.push_back({false, 0.0f});
        if (!flags.empty()) flags[0].unlocked = true;
    }
}

// Switches at once, without waiting for the old menu to close; an index outside the pages is
// ignored. pending is left as it is, so a handler that closes a menu has to set it.
void CCampaign::SetPage(int newPage) {
    if (newPage < 0 || newPage > CampaignPage::Missions) return;
    page = newPage;
    if (page == CampaignPage::Options)
        options.Open();
    else
        menus[static_cast<std::size_t>(page)]->Open();
    if (page == CampaignPage::Profiles && menus[CampaignPage::Profiles]->Find(NameBoxId))
        menus[CampaignPage::Profiles]->ShowGroup(1, true);
    if (page == CampaignPage::Missions) {
        // The page opens on its mission list, never on the difficulty panel (group 3).
        menus[CampaignPage::Missions]->ShowGroup(1, true);
        ShowMissionList(gameType, 0);
        ShowProfilePoints();
    }
    // One entry with the value 1: the group stack restarts with only the list group.
    groupStack.assign(1, 1);
}

void CCampaign::ShowMissionList(int type, int screen) {
    if (type < 0 || type > 2) return;
    // Every list's sprites go first, so that only the current list's screen can be clicked.
    for (const auto& list : missions)
        for (const MissionInfo& mission : list)
            if (mission.sprite) mission.sprite->SetHidden(true);
    const auto& list = missions[static_cast<std::size_t>(type)];
    for (int i = MissionsPerScreen * screen; i < MissionsPerScreen * (screen + 1); ++i)
        if (i >= 0 && i < static_cast<int>(list.size()) && list[static_cast<std::size_t>(i)].sprite)
            list[static_cast<std::size_t>(i)].sprite->SetHidden(false);
    if (CMenuWidget* label = menus[CampaignPage::Missions]->Find(GameTypeLabelId))
        label->SetText(GameTypeLabels[gameType]);
}

// Takes an index into the current game type's list. The choice is copied now, but the game starts
// only after the menu has closed and UpdateTransition sees pending.
void CCampaign::SelectMission(int mission) {
    const auto& list = missions[static_cast<std::size_t>(gameType)];
    if (mission < 0 || mission >= static_cast<int>(list.size())) return;
    // A mission the profile has not opened yet shows "Closed" and cannot start.
    const Profile* current = ProfileAt(profile);
    // Without a profile the flags are empty, so the mission counts as closed.
    const auto& flags = current ? current->missions[gameType] : std::vector<MissionFlag>{};
    if (mission >= static_cast<int>(flags.size()) || !flags[static_cast<std::size_t>(mission)].unlocked) return;
    chosenIndex = mission;
    pending = CampaignPage::StartGame;
    menus[CampaignPage::Missions]->Close();
    chosenMission = list[static_cast<std::size_t>(mission)];
}

void CCampaign::AddPlayTime(float seconds) {
    if (Profile* current = ProfileAt(profile)) current->playTime += seconds;
}

CMenu* CCampaign::CurrentMenu() const {
    return page >= 0 && page < CampaignPage::Count ? menus[static_cast<std::size_t>(page)].get() : nullptr;
}

// Does nothing until the current menu reports that it has closed. The options page has no menu, so
// it is not left this way.
void CCampaign::UpdateTransition(float) {
    CMenu* menu = CurrentMenu();
    if (!menu || !menu->HasClosed()) return;
    if (pending >= CampaignPage::Start && pending <= CampaignPage::Missions) {
        SetPage(pending);
    } else if (pending == CampaignPage::LeaveToTitle) {
        StateStack::Get().Pop();
        StateStack::Get().Push(new CTitle());
    } else if (pending == CampaignPage::StartGame) {
        LeaveForGame();
    }
}

// The setup is filled before the pop because it reads this screen's members.
void CCampaign::LeaveForGame() {
    GameSetup setup;
    setup.levelPath = chosenMission.levelPath;
    setup.gameType = gameType;
    setup.missionIndex = chosenIndex;
    setup.timeLimit = ClampToInt(chosenMission.timeLimit, "a mission's time limit");
    setup.profileIndex = profile;
    // Maps the choices 0, 1 and 2 to 0, 0.33 and 0.66.
    setup.difficulty = static_cast<float>(difficulty) * 0.33f;
    StateStack::Get().Pop();
    StateStack::Get().Push(GameStarter()(setup));
}

// The transition runs first, so a page opened by it gets its first update in the same frame.
void CCampaign::Update(float dt) {
    UpdateTransition(dt);
    switch (page) {
    case CampaignPage::Start: UpdateStartPage(dt); break;
    case CampaignPage::Options:
        options.Update(dt);
        if (options.IsFinished()) SetPage(CampaignPage::Missions);
        break;
    case CampaignPage::Profiles: UpdateProfilePage(dt); break;
    case CampaignPage::GameTypes: UpdateGameTypePage(dt); break;
    case CampaignPage::Missions: UpdateMissionPage(dt); break;
    default: break;
    }
    cameras.Update(dt, false, false);
}

void CCampaign::UpdateStartPage(float dt) {
    CMenu& menu = *menus[CampaignPage::Start];
    const int id = menu.Update(dt);
    if (id == 101 || id == 102) {
        menu.Close();
        pending = id == 101 ? CampaignPage::Profiles : CampaignPage::Options;
    }
}

void CCampaign::ShowTopGroupAlone() {
    if (groupStack.empty()) groupStack.push_back(1);
    menus[CampaignPage::Profiles]->ShowGroup(groupStack.back(), true);
}

void CCampaign::PopGroup() {
    // The list page stays at the bottom: popping it would leave no group to show.
    if (groupStack.size() > 1) groupStack.pop_back();
}

// Shows the profile list for picking one to delete. Group 3 is shown alone and group 1 added to
// it, then widgets that would lead elsewhere are hidden: 4 opens this choice, 10 starts a new name
// and 1 leaves for the title.
void CCampaign::ShowDeleteChoice() {
    CMenu& menu = *menus[CampaignPage::Profiles];
    menu.ShowGroup(3, true);
    menu.ShowGroup(1, false);
    menu.SetHidden(FirstProfileSpriteId + ProfileCount(), true);
    menu.SetHidden(4, true);
    menu.SetHidden(10, true);
    menu.SetHidden(1, true);
}

void CCampaign::ChooseProfile(int index) {
    profile = index;
    SyncProfileMissions(index);
}

// Ends name entry, called for the name box or button 9. A profile is made only when the name is
// not empty, the mouse is over button 9 and Profiles::Add accepts it; otherwise the entry is
// dropped. Both ways the top group is popped.
void CCampaign::FinishNameEntry(int activatedId) {
    CMenu& menu = *menus[CampaignPage::Profiles];
    const CMenuWidget* activated = menu.Find(activatedId);
    // While the activated widget keeps the focus the player is still typing, so nothing ends yet.
    if (activated && activated->HasFocus()) return;
    const CMenuWidget* nameBox = menu.Find(NameBoxId);
    const CMenuWidget* done = menu.Find(9);
    const std::string name = nameBox ? nameBox->GetText() : std::string();
    if (!name.empty() && done && IsMouseOverWidget(*done) && Profiles::Add(name)) {
        const int k = ProfileCount() - 1;
        const Point at = ProfileButtonPos(k);
        menu.AddSprite(1, FirstProfileSpriteId + k, {}, at.x, at.y, 350, 128, false);
        menu.Close();
        pending = CampaignPage::Missions;
        profile = k;
        Profile& made = Profiles::List()[static_cast<std::size_t>(k)];
        made.roster[0] = 1;
        made.squad[0] = 1;
        SyncProfileMissions(k);
    }
    PopGroup();
    ShowTopGroupAlone();
}

void CCampaign::DeleteCurrentProfile() {
    CMenu& menu = *menus[CampaignPage::Profiles];
    // Taken before the removal, so the loop below still reaches the sprite of the old last
    // profile.
    const int count = ProfileCount();
    if (!Profiles::Remove(static_cast<unsigned>(profile))) return;
    menu.Remove(FirstProfileSpriteId + profile);
    // Moves later sprites one slot back and lowers their ids so that id and list index match
    // again. Deleting 1 of 0 to 4 turns sprites 2, 3 and 4 into 1, 2 and 3; going upwards, each
    // new id has just been freed.
    for (int j = profile + 1; j < count; ++j) {
        if (CMenuWidget* sprite = menu.Find(FirstProfileSpriteId + j)) {
            const Point at = ProfileButtonPos(j - 1);
            sprite->SetPosition(at.x, at.y);
            menu.ChangeId(FirstProfileSpriteId + j, FirstProfileSpriteId + j - 1);
        }
    }
    // Deleting the last profile in the list selects the one before it; an empty list leaves 0, for
    // which ProfileAt returns null.
    profile = std::clamp(profile, 0, std::max(ProfileCount() - 1, 0));
    groupStack.assign(1, 1);
    menu.ShowGroup(1, true);
}

// Works as a stack of widget groups: 1 is the list, 2 the name entry, 3 the choice of a profile to
// delete and 4 its confirmation. Going back pops one group and shows the one below. Id 0 means
// nothing was activated.
void CCampaign::UpdateProfilePage(float dt) {
    CMenu& menu = *menus[CampaignPage::Profiles];
    const int id = menu.Update(dt);
    if (id == 0) return;
    if (id == 1) {
        menu.Close();
        pending = CampaignPage::LeaveToTitle;
    } else if (id == 10) {
        if (ProfileCount() >= static_cast<int>(Profiles::MaxProfiles)) return;
        groupStack.push_back(2);
        ShowTopGroupAlone();
        menu.SetFocus(NameBoxId);
        if (CMenuWidget* box = menu.Find(NameBoxId)) box->SetText("");
    } else if (id == NameBoxId || id == 9) {
        FinishNameEntry(id);
    } else if (id == 5) {
        PopGroup();
        ShowTopGroupAlone();
        menu.SetHidden(FirstProfileSpriteId + ProfileCount(), false);
    } else if (id == 8) {
        PopGroup();
        ShowTopGroupAlone();
    } else if (id == 4) {
        groupStack.push_back(3);
        ShowDeleteChoice();
    } else if (id == 7) {
        PopGroup();
        ShowDeleteChoice();
    } else if (id == 6) {
        DeleteCurrentProfile();
    } else if (id >= FirstProfileSpriteId && id < FirstProfileSpriteId + ProfileCount()) {
        const int top = groupStack.empty() ? 1 : groupStack.back();
        if (top == 3) {
            groupStack.push_back(4);
            ShowTopGroupAlone();
        } else if (top == 1) {
            menu.Close();
            pending = CampaignPage::Missions;
        }
        // The click selects the profile in delete mode too, because DeleteCurrentProfile works on
        // the selected one.
        ChooseProfile(id - FirstProfileSpriteId);
    }
}

void CCampaign::UpdateGameTypePage(float dt) {
    AddPlayTime(dt);
    CMenu& menu = *menus[CampaignPage::GameTypes];
    const int id = menu.Update(dt);
    if (id == 1) {
        menu.Close();
        pending = CampaignPage::Profiles;
    } else if (id >= 201 && id <= 203) {
        // Widgets 201 to 203 stand for game types 0 to 2. The 201 here is in another menu than the
        // name box, so the ids do not clash.
        gameType = id - 201;
        SetPage(CampaignPage::Missions);
    } else if (id == 102) {
        SetPage(CampaignPage::Options);
    }
}

// Limits the moved slider with the values of all the sliders at hand, then writes the result back
// to the widget and, if the slot has a valid soldier type, to the current profile's squad. A
// missing slider counts as 0.
void CCampaign::StorePoints(int sliderId) {
    CMenu& menu = *menus[CampaignPage::Missions];
    std::array<int, CampaignRules::SliderCount> values{};
    for (int s = 0; s < CampaignRules::SliderCount; ++s)
        if (const CMenuWidget* slider = menu.Find(FirstSliderId + s))
            values[static_cast<std::size_t>(s)] = slider->GetValue();
    const int slot = sliderId - FirstSliderId;
    CMenuWidget* activated = menu.Find(sliderId);
    if (!activated) return;
    const int value = CampaignRules::ClampSliderPoints(values, slot);
    activated->SetValue(value);
    const int soldierType = CampaignRules::SliderSoldierType(slot);
    Profile* current = ProfileAt(profile);
    if (current && soldierType >= 0 && soldierType < Profile::UnitTypeCount) current->squad[soldierType] = value;
}

// The reverse of StorePoints: it runs when the missions page opens, so the sliders match the
// selected profile. Without a profile they keep their values.
void CCampaign::ShowProfilePoints() {
    const Profile* current = ProfileAt(profile);
    if (!current) return;
    for (int s = 0; s < CampaignRules::SliderCount; ++s) {
        CMenuWidget* slider = menus[CampaignPage::Missions]->Find(FirstSliderId + s);
        const int soldierType = CampaignRules::SliderSoldierType(s);
        if (slider && soldierType >= 0 && soldierType < Profile::UnitTypeCount)
            slider->SetValue(current->squad[soldierType]);
    }
}

void CCampaign::UpdateMissionPage(float dt) {
    AddPlayTime(dt);
    CMenu& menu = *menus[CampaignPage::Missions];
    const int id = menu.Update(dt);
    const int listLength = static_cast<int>(missions[static_cast<std::size_t>(gameType)].size());
    if (id == 1) {
        menu.Close();
        pending = CampaignPage::Profiles;
    } else if (id == GameTypesButtonId) {
        menu.Close();
        pending = CampaignPage::GameTypes;
    } else if (id == 5) {
        // Moves on only if the next screen has a first mission: with exactly two full screens,
        // screen 1 is the last, because 2 * MissionsPerScreen is not below the length.
        if (MissionsPerScreen * (missionScreen + 1) < listLength) ShowMissionList(gameType, ++missionScreen);
    } else if (id == 6) {
        if (missionScreen > 0) ShowMissionList(gameType, --missionScreen);
    } else if (id == OpenPanelId) {
        groupStack.push_back(3);
        menu.ShowGroup(3, true);
    } else if (id == PanelId) {
        groupStack.assign(1, 1);
        menu.ShowGroup(1, true);
        // ShowGroup brings back the whole group, so the sprites of other lists and screens must be
        // hidden again.
        ShowMissionList(gameType, missionScreen);
    } else if (id >= FirstDifficultyId && id <= FirstDifficultyId + 2) {
        difficulty = id - FirstDifficultyId;
    } else if (id >= FirstMissionSpriteId) {
        // Sprite numbers run through all lists, so the lengths are needed to find the index within
        // the current one. The test above has no upper limit, so ids handled after it must lie
        // below FirstMissionSpriteId.
        const std::array<int, 3> lengths = {static_cast<int>(missions[0].size()), static_cast<int>(missions[1].size()),
                                            static_cast<int>(missions[2].size())};
        int index = 0;
        if (CampaignRules::MissionInList(id - FirstMissionSpriteId, lengths, gameType, index)) SelectMission(index);
    } else if (id >= FirstSliderId && id < FirstSliderId + CampaignRules::SliderCount) {
        StorePoints(id);
    } else if (id == 102) {
        SetPage(CampaignPage::Options);
    }
}

float CCampaign::MenuFadeOf(const CMenu* menu) const {
    if (!menu) return 1.0f;
    if (menu->IsOpening()) return menu->OpenProgress();
    if (menu->IsClosing()) return menu->CloseProgress();
    return 1.0f;
}

void CCampaign::Draw() {
    Graphics::Clear(0x00000000u, true, true, true);
    Graphics::SetRenderFlag(RenderFlag::DepthTest, true);
    Graphics::SetRenderFlag(RenderFlag::DepthWrite, true);
    Graphics::SetCullMode(CullMode::CullCounterClockwise);
    SetViewportAndProjection(0, 0, ScreenWidth(), ScreenHeight(), 1.0f, 12500.0f);
    cameras.ApplyActive(nullptr);
    CMenu* menu = CurrentMenu();
    if (menu) menu->Draw3D();
    Graphics::Begin2DFullScreen();
    switch (page) {
    case CampaignPage::Options: options.Draw(); break;
    case CampaignPage::Profiles: DrawProfilePage(); break;
    case CampaignPage::GameTypes:
        DrawPlayerBox();
        menu->Draw();
        break;
    case CampaignPage::Missions: DrawMissionPage(); break;
    default:
        if (menu) menu->Draw();
        break;
    }
}

void CCampaign::DrawProfilePage() {
    CMenu& menu = *menus[CampaignPage::Profiles];
    const float w = static_cast<float>(ScreenWidth()), h = static_cast<float>(ScreenHeight());
    const CMenuWidget* done = menu.Find(9);
    // Button 9 is visible during name entry. The box covers the middle 60 percent, from 204.8 to
    // 819.2 across at width 1024, and is drawn before the menu so that the widgets lie on top.
    if (IsVisible(done)) CMenu::DrawBox(0.2f * w, 0.2f * h, 0.8f * w, 0.8f * h, White(done->GetAlpha()));
    if (IsVisible(menu.Find(6))) CMenu::DrawBox(0.2f * w, 0.2f * h, 0.8f * w, 0.8f * h, White(1.0f));
    menu.Draw();
    const int top = groupStack.empty() ? 1 : groupStack.back();
    // The profile rows belong to the list and the delete choice, so with neither of them showing,
    // drawing ends here.
    if (menu.CurrentGroup() != 1 && menu.CurrentGroup() != 3 && top != 1 && top != 3) return;
    const float fade = MenuFadeOf(&menu);
    const CMenuWidget* focused = menu.Focused();
    // Row backgrounds drop to a tenth of their strength while the name box or widget 3 has the
    // focus.
    const float dim = focused && (focused->id == NameBoxId || focused->id == 3) ? 0.1f : 1.0f;
    for (int i = 0; i < std::min(ProfileCount(), static_cast<int>(Profiles::MaxProfiles)); ++i) {
        const CMenuWidget* sprite = menu.Find(FirstProfileSpriteId + i);
        if (!IsVisible(sprite)) continue;
        const bool lit = IsMouseOverWidget(*sprite) || top == 3;
        CMenu::DrawBox(sprite->x, sprite->y, sprite->x + sprite->w, sprite->y + sprite->h,
                       PackColor(1.0f, 0.0f, 0.0f, fade * dim * (lit ? 1.0f : 0.7f)));
        const Profile& shown = Profiles::List()[static_cast<std::size_t>(i)];
        const Point at = ProfileButtonPos(i);
        PrintText(shown.name, at.x + 32.0f, at.y + 16.0f, White(fade), 36.0f, TextFace);
        PrintText(CampaignRules::ProgressText(shown.complete, shown.playTime), at.x + 32.0f, at.y + 60.0f, White(fade),
                  24.0f, TextFace);
    }
}

void CCampaign::DrawPlayerBox() {
    const float fade =
        menus[CampaignPage::GameTypes]->IsOpening() ? menus[CampaignPage::GameTypes]->OpenProgress() : 1.0f;
    const float w = static_cast<float>(playerBox.Width()), h = static_cast<float>(playerBox.Height());
    const float screenHeight = static_cast<float>(ScreenHeight());
    if (playerBox.Width() > 0) {
        const PackedColor tint = PackColor(0.0f, 0.0f, 1.0f, fade * 0.5f);
        // The position is the picture's centre, which puts the box in the bottom left corner: 400
        // by 200 on a screen 768 high is centred at (200, 668).
        Draw::SpriteColored(w / 2.0f, screenHeight - h / 2.0f, 0.0f, 1.0f, 1.0f, playerBox, tint, tint, tint, tint);
    }
    const Profile* current = ProfileAt(profile);
    if (!current) return;
    PrintText(current->name, 20.0f, screenHeight - h + 130.0f, White(1.0f), 36.0f, TextFace);
    PrintText(CampaignRules::ProgressText(current->complete, current->playTime), 20.0f, screenHeight - h + 170.0f,
              White(1.0f), 24.0f, TextFace);
}

void CCampaign::DrawMissionPage() {
    CMenu& menu = *menus[CampaignPage::Missions];
    const float fade = MenuFadeOf(&menu);
    const float w = static_cast<float>(ScreenWidth()), h = static_cast<float>(ScreenHeight());
    const CMenuWidget* panel = menu.Find(PanelId);
    if (IsVisible(panel)) {
        // The panel's see-through inside covers the player box's corner, so the box waits behind it
        // until the panel closes; the chosen difficulty stands out from the other two.
        const PackedColor colour = White(panel->GetAlpha());
        CMenu::DrawBox(0.2f * w, 0.2f * h, 0.8f * w, 0.8f * h, colour);
        for (int d = 0; d < 3; ++d) {
            CMenuWidget* sprite = menu.Find(FirstDifficultyId + d);
            if (!sprite) continue;
            const Point at = DifficultyButtonPos(d);
            sprite->SetPosition(at.x, at.y);
            const float shown = d == difficulty ? 1.0f : UnchosenDifficultyAlpha;
            Draw::SpriteRect(sprite->x, sprite->y, sprite->x + sprite->w, sprite->y + sprite->h,
                             difficultyPictures[static_cast<std::size_t>(d)], panel->GetAlpha() * shown);
        }
    } else {
        DrawPlayerBox();
        const auto& list = missions[static_cast<std::size_t>(gameType)];
        const Profile* current = ProfileAt(profile);
        for (int i = MissionsPerScreen * missionScreen;
             i < MissionsPerScreen * (missionScreen + 1) && i < static_cast<int>(list.size()); ++i) {
            const MissionInfo& mission = list[static_cast<std::size_t>(i)];
            if (!mission.sprite) continue;
            const Point at = MissionButtonPos(i);
            // The sprite is moved to its anchor before the mouse test below, so the clickable area
            // and the picture agree.
            mission.sprite->SetPosition(at.x, at.y);
            // A missing profile or too short a list of flags leaves the mission locked, as in
            // SelectMission.
            const auto& flags = current ? current->missions[gameType] : std::vector<MissionFlag>{};
            const bool unlocked = i < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(i)].unlocked;
            const CMenuWidget& sprite = *mission.sprite;
            Draw::SpriteRect(sprite.x, sprite.y, sprite.x + sprite.w, sprite.y + sprite.h,
                             unlocked ? mission.picture : lockedPicture, fade);
            if (IsMouseOverWidget(sprite)) {
                const Point titleAt = AnchorPoint(&menu, MissionTitleAnchorId);
                PrintText(unlocked ? mission.title : "Closed", titleAt.x, titleAt.y, White(1.0f), 32.0f, TextFace);
            }
        }
    }
    menu.Draw();
}
