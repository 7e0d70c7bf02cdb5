#pragma once

#include <functional>

class GameState;
struct GameSetup;

// Builds the game screen for a setup. The program that has a game screen installs it at start-up;
// while none is installed the campaign cannot leave for a game and stays on its missions page.
std::function<GameState*(const GameSetup&)>& GameStarter();
