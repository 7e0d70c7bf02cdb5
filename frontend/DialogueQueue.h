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

// Timed dialogue messages, front line first. The world counts it down; the display shows the front.
class DialogueQueue {
public:
    static constexpr float KeyWaitSeconds = 99.0f;

    // Appends a copy; the first line sets the time left.
    void Push(const DialogueLine& line);
    void Start();
    // Pauses; the lines and the time left stay.
    void Stop() { active = false; }
    void Clear();
    // 0 ends the front line on the next update.
    void SetTimer(float seconds) { remaining = seconds; }
    // While active: the front line's time runs down; past 0 the next line takes over, and the queue
    // stops when it runs empty.
    void Update(float dt);
    // Null while stopped or empty.
    const DialogueLine* Front() const;
    bool IsWaitingForKey() const;

    float remaining = 0.0f;  // seconds left of the front line
    bool active = false;
    std::list<DialogueLine> lines;
};
