#pragma once

#include <string>
#include <vector>

// One row of "data\\stats\\grenades.txt". Soldiers use row 0; a pickup uses its own type's model,
// name and icon.
struct GrenadeType {
    std::string name;
    std::string icon;    // "data\\ui\\" + the column
    std::string model;   // "data\\models\\projectiles\\" + the column
    int startCount = 0;  // given to a soldier at set-up
    int maxCount = 0;    // the most a soldier carries
    float reserved = 0.0f;
    float explosionDamage = 0.0f;  // of a lying grenade's chain explosion
    float throwSpeed = 0.0f;
    float fuseTime = 0.0f;  // seconds a thrown grenade runs
};

// The table, filled at start-up.
extern std::vector<GrenadeType> GrenadeTypes;

// Replaces the table with the file's rows. The first line's second tab-separated token is the row
// count, the next line is the column headings, then one row a line (at most 500 characters, tabs
// between columns). Reading stops where the file ends, however many rows it announced, and at a
// row cut short, as in the other stats tables. False, with an empty table, when the file does not
// open.
bool LoadGrenadeStats(const std::string& path);
// The row, or null for an index outside the table (also when the table is empty).
const GrenadeType* GetGrenadeType(int index);
// The speed a grenade or a carried piece is thrown at: at most the reach of any land a second; a
// speed held is told in the error log.
float ThrowSpeedInUse(const GrenadeType& row);
// The seconds a grenade's fuse runs once it has struck: at most MostFuseTime, so that every
// grenade blows; a fuse held is told in the error log.
constexpr float MostFuseTime = 20.0f;
float FuseTimeInUse(const GrenadeType& row);
