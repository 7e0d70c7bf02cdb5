/*
 * Fills the grenade table from its stats file and hands out rows by index. Counts are clamped
 * while a row is read, whereas throw speed and fuse time stay in the row as the reader gives them
 * and are held to their limits by ThrowSpeedInUse and FuseTimeInUse.
 */
#include "world/GrenadeType.h"

#include "core/DataFault.h"
#include "units/StatsTableReader.h"
#include "units/StatsValueInUse.h"
#include "world/terrain/LandLimit.h"

#include <algorithm>

std::vector<GrenadeType> GrenadeTypes;

namespace {

// The most grenades a soldier carries: set-up makes every one of them, so a count typed with a few
// digits too many would fill memory.
constexpr int kMostGrenades = 100;

// A count of 250 is kept as 100 and -3 as 0, each reported with its line number; a count in range
// passes silently.
int CountInRange(int value, const std::string& path, const StatsColumns& columns, const char* what) {
    const int kept = std::clamp(value, 0, kMostGrenades);
    if (kept != value) {
        ReportDataFault(path, columns.LineNumber(),
                        std::string("the ") + what + " " + std::to_string(value) + " is read as " +
                            std::to_string(kept));
    }
    return kept;
}

}  // namespace

bool LoadGrenadeStats(const std::string& path) {
    // Emptying the vector invalidates row pointers handed out earlier by GetGrenadeType, so none
    // may be kept across a reload.
    GrenadeTypes.clear();
    return ReadStatsTable(path, "\t", [&path](StatsColumns& columns) {
        GrenadeType row;
        // Each call on columns takes the next column, so the order of these statements is the
        // file's column order.
        row.name = columns.Text();
        row.icon = "data\\ui\\" + columns.Text();
        row.model = "data\\models\\projectiles\\" + columns.Text();
        row.startCount = CountInRange(columns.Integer(), path, columns, "start count");
        row.maxCount = CountInRange(columns.Integer(), path, columns, "most count");
        row.reserved = columns.Decimal();
        row.explosionDamage = columns.Decimal();
        row.throwSpeed = columns.Speed("throw speed");
        row.fuseTime = columns.Decimal();
        if (columns.IsShort()) return false;
        GrenadeTypes.push_back(row);
        return true;
    });
}

const GrenadeType* GetGrenadeType(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= GrenadeTypes.size()) {
        return nullptr;
    }
    return &GrenadeTypes[static_cast<std::size_t>(index)];
}

float ThrowSpeedInUse(const GrenadeType& row) {
    return HeldInUse(row.throwSpeed, 0.0f, LandLimit, row.name, "a grenade's throw speed");
}

float FuseTimeInUse(const GrenadeType& row) {
    return HeldInUse(row.fuseTime, 0.0f, MostFuseTime, row.name, "a grenade's fuse");
}
