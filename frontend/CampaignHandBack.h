#pragma once

class GameState;

// The campaign screen a finished game hands back to: its page, the player's profile (-1 none) and
// the game type. The campaign sets the maker at start-up.
using CampaignScreenMaker = GameState* (*)(int page, int profileIndex, int gameType);
void SetCampaignScreenMaker(CampaignScreenMaker maker);
// Replaces the top screen with the campaign's; without a maker the top screen is only popped.
void ReturnToCampaign(int page, int profileIndex, int gameType);
