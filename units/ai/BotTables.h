#pragma once

// Weapon kinds as the bots see them; a soldier without a weapon counts as NoWeaponKind where a kind
// is needed, and as NoWeapon where the score table treats it apart.
constexpr int SwordKind = 0;
constexpr int MachineGunKind = 1;
constexpr int RocketLauncherKind = 2;
constexpr int FlameThrowerKind = 3;
constexpr int NoWeaponKind = 4;
constexpr int GrenadeLauncherKind = 5;
constexpr int FlagKind = 6;
constexpr int NoWeapon = -1;

constexpr int WeaponKindCount = 7;
constexpr int RangeBandCount = 5;

// How well each weapon kind fights in each distance band (rows by kind, columns by band).
extern const signed char WeaponRangeScoreTable[WeaponKindCount][RangeBandCount];

// Band 0 below 16 (squared), 1 below 100, 2 below 525, 3 below 2500, else 4.
int RangeBand(float distanceSq);
// The table entry; 0 for a kind outside the table.
int RangeScore(int kind, int band);
// Squared distance to the aim point at or below which a bot with this weapon kind fires.
float FiringRangeSq(int kind);
// A rocket fired nearer than this would burst on its own shooter: a bot holds it back.
constexpr float RocketMinimumSq = 25.0f;

// The distances a bot keeps from its target: squared bounds of the band, and the distance it walks
// to when outside it.
struct EngageDistances {
    float minSq;
    float maxSq;
    float preferred;
};

// By the bot's weapon kind and its target's; flame throwers and unarmed targets fight up close.
EngageDistances EngageDistancesFor(int kind, int targetKind);
