/*
 * Hands out a reference to one lasting function object, so an assignment through it changes later
 * starts.
 */
#include "frontend/GameStarter.h"

#include "frontend/CGame.h"
#include "frontend/GameSetup.h"

std::function<GameState*(const GameSetup&)>& GameStarter() {
    static std::function<GameState*(const GameSetup&)> starter = [](const GameSetup& setup) -> GameState* {
        return new CGame(&setup);
    };
    return starter;
}
