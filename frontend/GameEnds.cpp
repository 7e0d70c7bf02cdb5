/*
 * Restarts a game in place or hands it back to the campaign with the player's profile kept.
 */
#include "frontend/GameEnds.h"

#include "frontend/CampaignHandBack.h"
#include "frontend/GameSetup.h"
#include "frontend/MissionScript.h"
#include "world/World.h"

namespace {
constexpr int kGameTypesPage = 3;
}

void TryAgain(World& world, MissionScript& missionScript) {
    world.LoadLevel(world.levelPath, TryAgainSections);
    // Reset follows the load, so the rules start over on the reloaded level.
    missionScript.Reset();
}

void QuitToCampaign(const GameSetup& setup) { ReturnToCampaign(MissionScript::MissionsPage, setup.profileIndex, 0); }

void EndSlayerGame(const GameSetup& setup) { ReturnToCampaign(kGameTypesPage, setup.profileIndex, 0); }
