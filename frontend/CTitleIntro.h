#pragma once

#include "app/GameState.h"

// The first screen of the game. Until the logo intro exists it clears the screen to a colour and
// leaves on Escape, which ends the program.
class CTitleIntro final : public GameState {
public:
    void Update(float dt) override;
    void Draw() override;
    std::string GetName() const override { return "CTitleIntro"; }
};
