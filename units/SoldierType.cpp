#include "units/SoldierType.h"

#include "units/StatsTableReader.h"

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
