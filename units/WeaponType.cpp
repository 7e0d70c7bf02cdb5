#include "units/WeaponType.h"

#include "units/StatsTableReader.h"
#include "units/StatsValueInUse.h"
#include "world/terrain/LandLimit.h"

#include <limits>

std::vector<WeaponType> WeaponTypes;

namespace {

// A lying weapon's body needs a mass to divide by; one written as none weighs what a crate does.
constexpr float MassOfNone = 10.0f;
// A lying weapon turns by its mass times the square of its reach from its centre: held where a body
// as long as any land is across still turns by a number (its inertia at most 8 * LandLimit^2 * mass).
constexpr float MostMass = std::numeric_limits<float>::max() / (8.0f * LandLimit * LandLimit);
// The flag's own: slower shots, down to none at all, would hang about their muzzle.
constexpr float LeastShotSpeed = 1.0f;

}  // namespace

bool LoadWeaponStats(const std::string& path) {
    return ReadStatsTable(path, "\t", [](StatsColumns& columns) {
        WeaponType row;
        row.name = columns.Text();
        row.iconPath = "data\\ui\\" + columns.Text();
        row.modelPath = "data\\models\\weapons\\" + columns.Text();
        row.clipSize = columns.Count("clip size");
        row.startAmmo = columns.Count("start ammunition");
        row.maxReserve = columns.Count("most reserve");
        row.reloadTime = columns.Decimal();
        row.fireInterval = columns.Decimal();
        row.damage = columns.Decimal();
        row.mass = columns.Positive("mass", MassOfNone);
        row.reserved = columns.Decimal();
        row.projectileSpeed = columns.Speed("projectile speed");
        if (columns.IsShort()) return false;
        WeaponTypes.push_back(row);
        return true;
    });
}

const WeaponType* GetWeaponType(int index) { return StatsRowAt(WeaponTypes, index); }

float ProjectileSpeedInUse(const WeaponType& row) {
    return HeldInUse(row.projectileSpeed, LeastShotSpeed, LandLimit, row.name, "a weapon's projectile speed");
}

float MassInUse(const WeaponType& row) { return HeldInUse(row.mass, 0.0f, MostMass, row.name, "a weapon's mass"); }
