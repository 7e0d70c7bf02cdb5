#pragma once

// The heads-up display as the player controller reaches it: the icon pops, the score table and the
// game-over mode. The level editor runs the controller without one.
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
};
