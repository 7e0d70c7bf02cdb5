#pragma once

// What the heads-up display asks of the screen that runs it: the mission's own overlay, a new try
// at the same game after "Try Again", the way back to the campaign, and what its rules allow.
class GameUiHost {
public:
    virtual ~GameUiHost() = default;
    virtual void DrawMissionHud() = 0;
    // The level's armies and objects are read again and the rules start over.
    virtual void TryAgain() = 0;
    // Replaces the game with the campaign screen at that page, for the player's own profile.
    virtual void LeaveToCampaign(int page) = 0;
    // Whether the rules of the game bring the player's side back once none of it lives.
    virtual bool PlayerSideComesBack() const = 0;
};
