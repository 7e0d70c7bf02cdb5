#pragma once

#include <string>

// The game clock runs at this many units for each second of play.
constexpr int GameClockUnitsPerSecond = 30;

// The time left of a Slayer game as minutes, a colon and two-digit seconds; none below 0.
std::string SlayerTimeLeftText(float timeLimitUnits, float gameClockUnits);
