#include "frontend/GameStarter.h"

std::function<GameState*(const GameSetup&)>& GameStarter() {
    static std::function<GameState*(const GameSetup&)> starter;
    return starter;
}
