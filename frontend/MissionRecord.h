#pragma once

#include <vector>

struct Profile;

// Records a won mission in the profile: the last win's soldiers in the totals are replaced by this
// win's (the types of the player's side, alive or not) and the next mission of the game type opens.
// Soldier types outside the profile's arrays are not counted.
void RecordMissionWin(Profile& profile, const std::vector<int>& winningTypes, int gameType, int missionIndex);
