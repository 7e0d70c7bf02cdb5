/*
 * Formats the remaining time: a limit of 2700 units at clock 450 leaves 2250, or 75 seconds,
 * giving "1:15".
 */
#include "frontend/SlayerClock.h"

#include <cstdio>

std::string SlayerTimeLeftText(float timeLimitUnits, float gameClockUnits) {
    float left = timeLimitUnits - gameClockUnits;
    // The negated test turns a NaN into 0 as well.
    if (!(left > 0.0f)) {
        left = 0.0f;
    }
    const long seconds = static_cast<long>(left / GameClockUnitsPerSecond);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
    return text;
}
