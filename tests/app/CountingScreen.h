#pragma once

#include "app/GameState.h"

// A screen on the state stack that counts how often the graphics settings were applied to it.
class CountingScreen : public GameState {
public:
    explicit CountingScreen(int& changes) : changes(changes) {}
    void Update(float) override {}
    void Draw() override {}
    void OnGraphicsSettingsChanged() override { ++changes; }

private:
    int& changes;
};
