/*
 * Runs a timer up while the table is shown and down to 0 while it is hidden; Opacity is that timer
 * capped at 1.
 */
#include "frontend/ScoreTableTimer.h"

void ScoreTableTimer::Toggle(float holdSeconds) {
    shown = !shown;
    // Hiding leaves the timer alone, so Update counts down from where it stood.
    if (shown) {
        timer = 0.0f;
        hold = holdSeconds;
    }
}

void ScoreTableTimer::ShowForEndOfGame(bool keepState) {
    if (keepState) {
        return;
    }
    shown = true;
    timer = 0.0f;
    hold = EndOfGameHold;
}

void ScoreTableTimer::Update(float dt) {
    if (shown) {
        timer += dt;
        if (timer > hold) {
            shown = false;
        }
    } else {
        timer -= dt;
        if (timer < 0.0f) {
            timer = 0.0f;
        }
    }
}
