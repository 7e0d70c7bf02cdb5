#include "frontend/GameEnds.h"

#include "frontend/MissionScript.h"
#include "world/World.h"

void TryAgain(World& world, MissionScript& missionScript) {
    world.LoadLevel(world.levelPath, TryAgainSections);
    missionScript.Reset();
}
