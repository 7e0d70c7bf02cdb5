#pragma once

#include <cstdint>

// The heads-up display as the mission rules reach it.
class MissionHud {
public:
    static constexpr int PlayMode = 0;
    static constexpr int EndOfGameMode = 4;

    virtual ~MissionHud() = default;
    // fadeToColour: true fades the scene out to the colour, false fades in from it.
    virtual void StartFade(uint32_t argb, float seconds, bool running, bool fadeToColour) = 0;
    virtual void ShowMissionComplete() = 0;
    virtual void SetHudVisible(bool visible) = 0;
    virtual void ToggleScoreTable(float seconds) = 0;
    virtual void SetMode(int mode) = 0;
    virtual int GetMode() const = 0;
};
