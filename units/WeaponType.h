#pragma once

#include <string>
#include <vector>

// One row of "data\\stats\\weapons.txt", a weapon kind: 0 to 6, kind 6 the flag. A weapon fires
// projectiles of its own kind.
struct WeaponType {
    std::string name;
    std::string iconPath;   // "data\\ui\\" + the column
    std::string modelPath;  // "data\\models\\weapons\\" + the column
    int maxReserve = 0;
    int startAmmo = 0;  // a full clip and the rest in reserve
    int clipSize = 0;
    float reserved = 0.0f;
    float mass = 0.0f;          // of the body of a weapon lying in the world
    float reloadTime = 0.0f;    // negative: the reload leaves the soldier's action alone
    float fireInterval = 0.0f;  // the cooldown between shots
    float damage = 0.0f;        // carried by each projectile
    float projectileSpeed = 0.0f;
};

extern std::vector<WeaponType> WeaponTypes;

// Appends the file's rows; false when the file does not open. A negative count reads as 0 (counts
// are unsigned in the weapon) and a mass not above 0 as a crate's; each is told in the error log.
bool LoadWeaponStats(const std::string& path);
// The row, or null outside the table.
const WeaponType* GetWeaponType(int index);
// The speed a shot leaves the muzzle at: at least the flag's and at most the reach of any land, so
// that every shot gets away and none flies past a number; a speed held is told in the error log.
float ProjectileSpeedInUse(const WeaponType& row);
// The mass of a weapon lying in the world, held where its turning stays a number however far its
// model reaches within any land; a mass held is told in the error log.
float MassInUse(const WeaponType& row);
