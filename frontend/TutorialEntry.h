#pragma once

#include <string>

class GameState;

// The test harness starts a lesson directly with "-tutorial N" (N from 1 to 4) on the command
// line. The lesson's index 0..3, or -1 when the switch is absent or names no lesson.
int TutorialFromCommandLine(const std::string& commandLine);
// The game screen of the lesson the command line names, or null.
GameState* MakeTutorialFromCommandLine(const std::string& commandLine);
