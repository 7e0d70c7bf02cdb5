#include "frontend/MissionRecord.h"

#include "app/Profile.h"
#include "core/DataFault.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

// A hand-edited profile may hold counts at int's ends: the sums are taken wide and held within
// 0..INT_MAX, and a count that cannot grow is told.
int HeldCount(long long count, const Profile& profile, int type) {
    if (count > INT_MAX) {
        ReportDataFault("profile " + profile.name, 0,
                        "the count of soldier type " + std::to_string(type) + " cannot grow and is held at " +
                            std::to_string(INT_MAX));
        return INT_MAX;
    }
    return static_cast<int>(std::max(0LL, count));
}

}  // namespace

void RecordMissionWin(Profile& profile, const std::vector<int>& winningTypes, int gameType, int missionIndex) {
    for (int i = 0; i < Profile::UnitTypeCount; ++i) {
        // Totals spent since the last win may already lie below that win's soldiers.
        profile.roster[i] = HeldCount(static_cast<long long>(profile.roster[i]) - profile.squad[i], profile, i);
        profile.squad[i] = 0;
    }
    for (int type : winningTypes) {
        if (type >= 0 && type < Profile::UnitTypeCount) {
            profile.roster[type] = HeldCount(profile.roster[type] + 1LL, profile, type);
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
