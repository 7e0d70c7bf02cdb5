#pragma once

#include "frontend/RichText.h"

#include <list>
#include <string>

// One message of the dialogue box; seconds above 99 wait for the player's key.
struct DialogueLine {
    std::string avatar;
    std::string speaker;
    RichText text;
    float seconds = 0.0f;
};

// Timed dialogue messages, front line first: the timing the world drives. Placeholder for the rest,
// filled in when the heads-up display that draws the front line is built.
class DialogueQueue {
public:
    void Start();
    void Stop() { active = false; }
    // While active: the front line's time runs down; past 0 the next line takes over, and the queue
    // stops when it runs empty.
    void Update(float dt);
    // Appends a copy; the first line sets the seconds.
    void Push(const DialogueLine& line);
    void Clear();
    void SetTimer(float secondsLeft) { seconds = secondsLeft; }

    float seconds = 0.0f;  // left of the front line
    bool active = false;
    std::list<DialogueLine> lines;
};
