#include "units/WeaponType.h"

#include "units/StatsTableReader.h"

std::vector<WeaponType> WeaponTypes;

bool LoadWeaponStats(const std::string& path) {
    return ReadStatsTable(path, "\t", [](StatsColumns& columns) {
        WeaponType row;
        row.name = columns.Text();
        row.iconPath = "data\\ui\\" + columns.Text();
        row.modelPath = "data\\models\\weapons\\" + columns.Text();
        row.clipSize = columns.Integer();
        row.startAmmo = columns.Integer();
        row.maxReserve = columns.Integer();
        row.reloadTime = columns.Decimal();
        row.fireInterval = columns.Decimal();
        row.damage = columns.Decimal();
        row.mass = columns.Decimal();
        row.reserved = columns.Decimal();
        row.projectileSpeed = columns.Speed("projectile speed");
        if (columns.IsShort() || row.clipSize < 0 || row.startAmmo < 0 || row.maxReserve < 0 ||
            row.projectileSpeed == 0.0f || !(row.mass > 0.0f)) {
            return false;
        }
        WeaponTypes.push_back(row);
        return true;
    });
}

const WeaponType* GetWeaponType(int index) { return StatsRowAt(WeaponTypes, index); }
