#pragma once

class GameState;

// What the heads-up display asks of the screen that runs it: the mission's own counter, a restart
// of the mission after "Try Again", the campaign screen to go back to, and the bots' skill.
class GameUiHost {
public:
    virtual ~GameUiHost() = default;
    virtual void DrawMissionHud() = 0;
    // Called after the level's soldiers and objects were read again.
    virtual void RestartMission() = 0;
    virtual GameState* MakeCampaign(int page) = 0;
    // Locks the skill against the level's own.
    virtual void SetBotSkill(float skill) = 0;
};
