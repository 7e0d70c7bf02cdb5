/*
 * Holds the numbers behind a bot's choice of weapon and distance, looked up by weapon kind.
 * Distances come in squared, so callers need no square root; only the preferred distance is a
 * plain length.
 */
#include "units/ai/BotTables.h"

const signed char WeaponRangeScoreTable[WeaponKindCount][RangeBandCount] = {
    {7, 4, 1, 0, 0},  {5, 5, 6, 5, 3}, {2, 8, 5, 3, 3},    {10, 9, 7, 2, 0},
    {10, 7, 2, 0, 0}, {8, 6, 4, 1, 0}, {15, 10, 10, 8, 5},
};

int RangeBand(float distanceSq) {
    constexpr float bandLimitsSq[RangeBandCount - 1] = {16.0f, 100.0f, 525.0f, 2500.0f};
    int band = 0;
    // A limit belongs to the band above it: 100 fails both the 16 and the 100 test, passes 525 and
    // gives band 2. The negated test sends a NaN to the last band.
    while (band < RangeBandCount - 1 && !(distanceSq < bandLimitsSq[band])) {
        ++band;
    }
    return band;
}

int RangeScore(int kind, int band) {
    if (kind < 0 || kind >= WeaponKindCount || band < 0 || band >= RangeBandCount) {
        return 0;
    }
    return WeaponRangeScoreTable[kind][band];
}

float FiringRangeSq(int kind) {
    constexpr float ranges[] = {9.0f, 2500.0f, 1600.0f, 225.0f, 4.0f, 900.0f};
    constexpr int count = static_cast<int>(sizeof(ranges) / sizeof(ranges[0]));
    // The flag and NoWeapon have no entry and get 10000, a range of 100 units.
    return kind >= 0 && kind < count ? ranges[kind] : 10000.0f;
}

EngageDistances EngageDistancesFor(int kind, int targetKind) {
    const bool closeRangeTarget = targetKind == FlameThrowerKind || targetKind == NoWeaponKind;
    // Each preferred distance, squared, lies within its own bounds, so a bot that reaches it is
    // inside the band: 15 gives 225, between 16 and 400.
    switch (kind) {
    case SwordKind: return {2.25f, 4.0f, 2.0f};
    case MachineGunKind: return {16.0f, 400.0f, 15.0f};
    case RocketLauncherKind: return {25.0f, 900.0f, 7.0f};
    case FlameThrowerKind:
        return closeRangeTarget ? EngageDistances{16.0f, 100.0f, 7.0f} : EngageDistances{9.0f, 100.0f, 5.0f};
    case NoWeaponKind: return {0.25f, 2.25f, 0.75f};
    case GrenadeLauncherKind:
        return closeRangeTarget ? EngageDistances{64.0f, 525.0f, 11.5f} : EngageDistances{4.0f, 525.0f, 9.5f};
    default: return {0.0f, 0.0f, 0.0f};
    }
}
