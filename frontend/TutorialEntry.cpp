/*
 * Finds a lesson number on the command line and builds the game screen that plays it.
 */
#include "frontend/TutorialEntry.h"

#include "frontend/CGame.h"
#include "frontend/GameSetup.h"
#include "world/WorldTypes.h"

namespace {
constexpr const char* kSwitch = "-tutorial ";
constexpr int kLessons = 4;
}  // namespace

int TutorialFromCommandLine(const std::string& commandLine) {
    const std::size_t at = commandLine.find(kSwitch);
    if (at == std::string::npos) {
        return -1;
    }
    const std::size_t digit = at + std::char_traits<char>::length(kSwitch);
    const std::size_t after = digit + 1;
    // Exactly one character may follow the switch, up to the end or a space: "-tutorial 3" gives
    // lesson 2, while "-tutorial 12" gives -1.
    if (digit >= commandLine.size() || (after < commandLine.size() && commandLine[after] != ' ')) {
        return -1;
    }
    const int lesson = commandLine[digit] - '1';
    return lesson >= 0 && lesson < kLessons ? lesson : -1;
}

GameState* MakeTutorialFromCommandLine(const std::string& commandLine) {
    const int lesson = TutorialFromCommandLine(commandLine);
    if (lesson < 0) {
        return nullptr;
    }
    GameSetup setup;
    // File names count from 1 and the index from 0, so lesson 2 loads tutorial03.txt.
    setup.levelPath = "data\\levels\\tutorial0" + std::to_string(lesson + 1) + ".txt";
    setup.gameType = GameMissions;
    setup.missionIndex = lesson;
    setup.profileIndex = -1;
    // Allocated with new; the caller takes the screen over.
    return new CGame(&setup);
}
