#pragma once

#include "world/WorldTypes.h"

class MissionScript;
class World;
struct GameSetup;

// What "Try Again" reloads: the armies and objects, and the spawn records a load empties; the
// terrain stays.
constexpr unsigned char TryAgainSections =
    LevelSoldiers | LevelGeneric | LevelDroppedItems | LevelVehicles | LevelSpawns;

// The same level again in the same game: the armies come back and the rules start over.
void TryAgain(World& world, MissionScript& missionScript);
// Leaving from the pause or game-over menu: the campaign's missions page, the same profile kept.
void QuitToCampaign(const GameSetup& setup);
// The end of a Slayer game: the campaign's game-type page, the same profile kept.
void EndSlayerGame(const GameSetup& setup);
