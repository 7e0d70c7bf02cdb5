#pragma once

#include <string>

// A screen of the game. The StateStack owns every pushed screen and calls these on the top one:
// Update each tick, PreFrame and Draw each drawn frame (under the render lock), Enter when it
// becomes the top by a push, Leave when it is covered or popped.
class GameState {
public:
    virtual ~GameState() = default;

    virtual void Update(float dt) = 0;
    virtual void Draw() = 0;
    virtual void PreFrame() {}
    virtual void Enter() {}
    virtual void Leave() {}
    virtual void OnGraphicsSettingsChanged() {}
    // Screens return their class name.
    virtual std::string GetName() const { return "Unknown"; }
};
