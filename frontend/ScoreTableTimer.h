#pragma once

// When the score table shows and how opaque it is: shown for a hold time, fading in over its first
// second and back out as the timer runs down after it is hidden.
class ScoreTableTimer {
public:
    static constexpr float EndOfGameHold = 9999999.0f;

    void Toggle(float holdSeconds);
    // Shows it afresh unless it is already held for the end of the game.
    void ShowForEndOfGame(bool keepState);
    void Update(float dt);
    float Opacity() const { return timer < 1.0f ? timer : 1.0f; }

    float timer = 0.0f;
    bool shown = false;
    float hold = 0.0f;
};
