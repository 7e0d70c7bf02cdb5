#pragma once

#include "core/Vec3.h"

#include <functional>
#include <list>
#include <string>
#include <vector>

class MissionHud;
class MissionWorld;
struct Profile;

// Where a finished game hands back to the campaign screen: its page, the player's profile and the
// game type. The game screen connects it to the campaign.
using CampaignReturn = std::function<void(int page, int profileIndex, int gameType)>;

// The rules of the running game outside the simulation: the four tutorial missions, each a small
// stage machine of fade, dialogue, goal, hints and closing fade; the Slayer respawns and end.
class MissionScript {
public:
    struct PendingRespawn {
        float remaining;
        Vec3 point;
        int team;
    };

    static constexpr int MissionsPage = 4;
    static constexpr int HKey = 0x23;

    MissionScript();
    MissionScript(const MissionScript&) = delete;
    MissionScript& operator=(const MissionScript&) = delete;

    // random yields 0..32767; the game's generator unless a test seeds its own.
    void Bind(MissionWorld* world, MissionHud* hud, std::function<int()> random = nullptr);
    void SetCampaignReturn(CampaignReturn handBack) { campaignReturn = std::move(handBack); }
    // The profile a won mission is recorded in (null when the game is played for none).
    void SetProfile(Profile* played) { profile = played; }
    void Reset();
    void Update(float dt);
    void SetTimer(float seconds) { timer = seconds < 0.0f ? 0.0f : seconds; }
    bool CountDown(float dt);
    void MissionWon();
    // Slayer brings a side with no soldier alive back at one of the level's spawns; no other game does.
    bool BringsBackPlayerSide() const;
    // The overlay's opacity as the display draws it; mission 2's counter follows it.
    void DrawHud(float alpha) { overlayAlpha = alpha; }
    // The count mission 2 shows: the player's side alive, less the player, at most 10.
    int SoldierCounter() const;
    std::string SoldierCounterText() const;

    int stage = 0;
    float timer = 0.0f;
    float overlayAlpha = 0.0f;
    std::vector<unsigned char> hintShown;  // empty until the opening dialogue has ended
    std::list<PendingRespawn> respawnQueue;
    float briefingWalk = 0.0f;  // seconds the last mission's soldier still walks during the briefing

private:
    void UpdateSlayer(float dt);
    void UpdateMission1(float dt);
    void UpdateMission2(float dt);
    void UpdateMission3(float dt);
    void UpdateMission4(float dt);
    // The stage machine every tutorial shares; goalMet is asked only in the goal stage.
    void StepStages(float dt, int mission, const std::function<bool()>& goalMet);
    void OpenMission(int mission);
    // Shows a hint once, while its flag exists.
    void ShowHintOnce(std::size_t index, bool condition, float seconds, const std::string& text);
    void BringEnemies();
    float RandomUnit();
    void LookFromControlledSoldier(Vec3 offset, float back);

    MissionWorld* world = nullptr;
    MissionHud* hud = nullptr;
    Profile* profile = nullptr;
    std::function<int()> random;
    CampaignReturn campaignReturn;
};
