#include "units/SoldierType.h"

#include "units/StatsTableReader.h"
#include "units/StatsValueInUse.h"
#include "world/terrain/LandLimit.h"

#include <limits>

std::vector<SoldierType> SoldierTypes;

namespace {

// A health written as none (or less) is the plainest soldier's.
constexpr float HealthOfNone = 100.0f;

}  // namespace

bool LoadSoldierStats(const std::string& path) {
    return ReadStatsTable(path, "\t", [](StatsColumns& columns) {
        SoldierType row;
        row.name = columns.Text();
        row.modelPath = "data\\models\\characters\\" + columns.Text();
        row.reserved = columns.Integer();
        // Every soldier of the type would fall dead in his first frame.
        row.maxHealth = columns.Positive("health", HealthOfNone);
        row.speed = columns.Speed("speed");
        row.jumpHeight = columns.Speed("jump height");
        if (columns.IsShort()) return false;
        SoldierTypes.push_back(row);
        return true;
    });
}

const SoldierType* GetSoldierType(int index) { return StatsRowAt(SoldierTypes, index); }

namespace {

// No jump rises, and no run covers a second, farther than the reach of any land.
constexpr float MostInUse = LandLimit;
constexpr float Unbounded = -std::numeric_limits<float>::max();

}  // namespace

float JumpHeightInUse(const SoldierType& row) {
    return HeldInUse(row.jumpHeight, Unbounded, MostInUse, row.name, "a soldier's jump height");
}

float SpeedInUse(const SoldierType& row) {
    return HeldInUse(row.speed, Unbounded, MostInUse, row.name, "a soldier's speed");
}
