/*
 * Maps a soldier type to its effect colour; types without a case, 3 included, get white.
 */
#include "units/SoldierTypeColour.h"

Vec3 SoldierTypeColour(int soldierType) {
    switch (soldierType) {
    case 0: return {1.0f, 1.0f, 0.1f};
    case 1: return {1.0f, 0.1f, 0.1f};
    case 2: return {1.0f, 0.5f, 0.1f};
    case 4: return {0.1f, 0.1f, 1.0f};
    default: return {1.0f, 1.0f, 1.0f};
    }
}
