#pragma once

#include <functional>

class GameState;
struct GameSetup;

// Builds the game screen the campaign leaves for: a new game screen on the setup's level. Tests
// put a recorder in its place to see the setup without loading a level.
std::function<GameState*(const GameSetup&)>& GameStarter();
