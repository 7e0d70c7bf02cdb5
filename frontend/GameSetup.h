#pragma once

#include <string>

// The running game's setup, copied into the World by the game screen.
struct GameSetup {
    std::string levelPath;
    std::string secondText;
    int gameType = 0;  // GameType
    int missionIndex = 0;
    int timeLimit = 0;
    int profileIndex = 0;
    float difficulty = 0.0f;
};
