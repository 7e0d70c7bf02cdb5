#pragma once

#include <string>
#include <vector>

// A mission of one game type in a profile: unlocked once the one before it is won.
struct MissionFlag {
    bool unlocked;
    float value;  // 0 when added; kept as loaded
};

// A player's named profile with its progress.
struct Profile {
    static constexpr int GameTypeCount = 3;  // Missions, Slayer, Flag
    static constexpr int UnitTypeCount = 6;

    std::string name;                                  // never empty when made by the game
    int value = 0;                                     // kept as loaded
    float playTime = 0;                                // seconds
    float complete = 0;                                // percent
    std::vector<MissionFlag> missions[GameTypeCount];  // one entry per mission of each game type
    int roster[UnitTypeCount] = {};                    // units owned, per unit type (the campaign's soldier totals)
    int squad[UnitTypeCount] = {};                     // units taken into the next mission (the last win's soldiers)
};
