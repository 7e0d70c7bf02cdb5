#pragma once

// The heads-up display as the player controller reaches it: the icon pops, the score table, the
// game-over mode, whether the dialogue's line is in view and whether the game can go on without
// the player's side. The level editor runs the controller without one.
class ControllerHud {
public:
    virtual ~ControllerHud() = default;
    virtual void ToggleScoreTable(float seconds) = 0;
    virtual void ShowParts() = 0;
    virtual void PopGrenadeIcon() = 0;
    virtual void PopAmmoIcon() = 0;
    virtual void PopShieldIcon() = 0;
    virtual void SetMode(int mode) = 0;
    virtual bool IsMissionCompleteShown() const = 0;
    // The dialogue box stands fully open, its line there to be read.
    virtual bool IsDialogueShown() const = 0;
    // Whether the rules of the game bring the player's side back once none of it lives.
    virtual bool PlayerSideComesBack() const = 0;
};
