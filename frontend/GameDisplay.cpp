/*
 * Keeps one maker pointer and builds displays through it, giving null until a maker is set.
 */
#include "frontend/GameDisplay.h"

namespace {
GameDisplayMaker displayMaker = nullptr;
}

void SetGameDisplayMaker(GameDisplayMaker maker) { displayMaker = maker; }

std::unique_ptr<GameDisplay> MakeGameDisplay(World* world, MissionScript* missionScript) {
    return displayMaker != nullptr ? displayMaker(world, missionScript) : nullptr;
}
