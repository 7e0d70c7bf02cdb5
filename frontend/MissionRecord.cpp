#include "frontend/MissionRecord.h"

#include "app/Profile.h"

void RecordMissionWin(Profile& profile, const std::vector<int>& winningTypes, int gameType, int missionIndex) {
    for (int i = 0; i < Profile::UnitTypeCount; ++i) {
        profile.roster[i] -= profile.squad[i];
        profile.squad[i] = 0;
    }
    for (int type : winningTypes) {
        if (type >= 0 && type < Profile::UnitTypeCount) {
            profile.roster[type] += 1;
            profile.squad[type] += 1;
        }
    }
    if (gameType < 0 || gameType >= Profile::GameTypeCount || missionIndex < 0) {
        return;
    }
    std::vector<MissionFlag>& missions = profile.missions[gameType];
    const std::size_t next = static_cast<std::size_t>(missionIndex) + 1;
    if (next < missions.size()) {
        missions[next].unlocked = true;
    }
}
