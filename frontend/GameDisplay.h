#pragma once

#include "frontend/MissionHud.h"
#include "units/ControllerHud.h"

#include <memory>

class MissionScript;
class World;

// The heads-up display of a running game: what the rules and the player controller reach, and its
// own frame. The display stores the two pointers it is made with and reads them only later.
class GameDisplay : public MissionHud, public ControllerHud {
public:
    virtual void Update(float dt) = 0;
    virtual void Draw() = 0;
    virtual void DrawSquadMarkers() = 0;
};

using GameDisplayMaker = std::unique_ptr<GameDisplay> (*)(World* world, MissionScript* missionScript);
// Set once at start-up by the program; games made before it run without a display.
void SetGameDisplayMaker(GameDisplayMaker maker);
std::unique_ptr<GameDisplay> MakeGameDisplay(World* world, MissionScript* missionScript);
