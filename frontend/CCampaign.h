#pragma once

#include "app/GameState.h"
#include "frontend/MissionData.h"
#include "frontend/menu/COptionsMenu.h"
#include "render/Texture.h"
#include "scene/CameraPair.h"

#include <array>
#include <list>
#include <memory>
#include <string>
#include <vector>

class CMenu;
class CMenuWidget;

// The pages of the campaign screen.
namespace CampaignPage {
enum : int { Start = 0, Options = 1, Profiles = 2, GameTypes = 3, Missions = 4 };
constexpr int Count = 8;            // menu slots
constexpr int LeaveToTitle = 5000;  // pending codes beyond the pages
constexpr int StartGame = 5001;
}  // namespace CampaignPage

// One mission of a list as the campaign shows it.
struct MissionInfo {
    Texture picture;
    std::string levelPath;
    std::string title;
    CMenuWidget* sprite = nullptr;  // owned by the missions menu
    float timeLimit = 0.0f;
};

// The screen between the title and a game: the player picks or makes a profile, a game type, a
// mission and a difficulty, then the game starts.
class CCampaign final : public GameState {
public:
    // Widget ids the campaign creates.
    static constexpr int FirstProfileSpriteId = 999;
    static constexpr int FirstDifficultyId = 1999;
    static constexpr int FirstMissionSpriteId = 2999;
    static constexpr int MissionsPerScreen = 6;

    // A negative profile means profile 0.
    CCampaign(int firstPage, int profileIndex, int gameType);
    // The same with other data files (tests): the three layouts and the mission table.
    CCampaign(int firstPage, int profileIndex, int gameType, const std::array<std::string, 3>& layoutPaths,
              const std::string& missionDataPath);
    ~CCampaign() override;
    CCampaign(const CCampaign&) = delete;
    CCampaign& operator=(const CCampaign&) = delete;

    void Update(float dt) override;
    void Draw() override;
    void PreFrame() override {}
    std::string GetName() const override { return "CCampaign"; }

    void SetPage(int page);
    void UpdateTransition(float dt);
    void ShowMissionList(int type, int screen);
    void SelectMission(int mission);
    void SyncProfileMissions(int profileIndex);
    bool LoadMissionData(const std::string& path);
    void AddPlayTime(float seconds);

    struct Point {
        float x, y;
    };
    Point ProfileButtonPos(int i) const;
    Point MissionButtonPos(int i) const;
    Point DifficultyButtonPos(int d) const;

    int Page() const { return page; }
    int Pending() const { return pending; }
    int CurrentProfile() const { return profile; }
    int CurrentGameType() const { return gameType; }
    int MissionScreen() const { return missionScreen; }
    int Difficulty() const { return difficulty; }
    int ChosenIndex() const { return chosenIndex; }
    const std::vector<MissionInfo>& Missions(int type) const { return missions[static_cast<std::size_t>(type)]; }
    CMenu* Menu(int slot) const { return menus[static_cast<std::size_t>(slot)].get(); }
    const std::list<int>& GroupStack() const { return groupStack; }

private:
    void UpdateStartPage(float dt);
    void UpdateProfilePage(float dt);
    void UpdateGameTypePage(float dt);
    void UpdateMissionPage(float dt);
    void FinishNameEntry(int activatedId);
    void ShowDeleteChoice();
    void DeleteCurrentProfile();
    void ChooseProfile(int index);
    void StorePoints(int sliderId);
    void ShowProfilePoints();
    void ShowTopGroupAlone();
    void PopGroup();
    void LeaveForGame();
    CMenu* CurrentMenu() const;
    float MenuFadeOf(const CMenu* menu) const;
    Point AnchorPoint(const CMenu* menu, int id) const;
    void DrawProfilePage();
    void DrawPlayerBox();
    void DrawMissionPage();

    std::array<std::unique_ptr<CMenu>, CampaignPage::Count> menus;
    COptionsMenu options;
    int page = 0;
    int pending = 0;
    CameraPair cameras;
    Texture lockedPicture;
    Texture playerBox;
    std::array<Texture, 3> difficultyPictures;
    MissionInfo chosenMission;
    std::list<int> groupStack;
    int profile = 0;
    int gameType = 0;
    int missionScreen = 0;
    int chosenIndex = 0;
    int difficulty = 0;
    std::array<std::vector<MissionInfo>, 3> missions;
};
