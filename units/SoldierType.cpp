#include "units/SoldierType.h"

#include "core/DataFault.h"
#include "units/StatsTableReader.h"
#include "world/terrain/LandLimit.h"

#include <locale>
#include <sstream>

std::vector<SoldierType> SoldierTypes;

bool LoadSoldierStats(const std::string& path) {
    return ReadStatsTable(path, "\t", [](StatsColumns& columns) {
        SoldierType row;
        row.name = columns.Text();
        row.modelPath = "data\\models\\characters\\" + columns.Text();
        row.reserved = columns.Integer();
        row.maxHealth = columns.Decimal();
        row.speed = columns.Speed("speed");
        row.jumpHeight = columns.Decimal();
        if (columns.IsShort()) return false;
        SoldierTypes.push_back(row);
        return true;
    });
}

const SoldierType* GetSoldierType(int index) { return StatsRowAt(SoldierTypes, index); }

namespace {

// No jump rises, and no run covers a second, farther than the reach of any land.
constexpr float MostInUse = LandLimit;

float HeldInUse(float value, const SoldierType& row, const char* what) {
    if (value <= MostInUse) {
        return value;
    }
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << row.name << "'s " << value << " is more than " << MostInUse << " and is taken as " << MostInUse;
    ReportDataFault(what, 0, text.str());
    return MostInUse;
}

}  // namespace

float JumpHeightInUse(const SoldierType& row) { return HeldInUse(row.jumpHeight, row, "a soldier's jump height"); }

float SpeedInUse(const SoldierType& row) { return HeldInUse(row.speed, row, "a soldier's speed"); }
