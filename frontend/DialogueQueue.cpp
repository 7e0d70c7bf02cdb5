/*
 * Plays dialogue lines one after another from the front of a list, with a single countdown that
 * belongs to the front line.
 */
#include "frontend/DialogueQueue.h"

void DialogueQueue::Push(const DialogueLine& line) {
    lines.push_back(line);
    if (lines.size() == 1) {
        remaining = line.seconds;
    }
}

void DialogueQueue::Start() {
    active = true;
    remaining = lines.empty() ? 0.0f : lines.front().seconds;
}

void DialogueQueue::Clear() {
    lines.clear();
    active = false;
}

void DialogueQueue::Update(float dt) {
    if (!active) {
        return;
    }
    if (lines.empty()) {
        active = false;
        return;
    }
    // The line ends only once its time is below 0, and at most one line ends per update. The
    // overshoot is dropped, so the next line gets its full time.
    remaining -= dt;
    if (remaining >= 0.0f) {
        return;
    }
    lines.pop_front();
    remaining = lines.empty() ? 0.0f : lines.front().seconds;
    if (lines.empty()) {
        active = false;
    }
}

const DialogueLine* DialogueQueue::Front() const { return active && !lines.empty() ? &lines.front() : nullptr; }

bool DialogueQueue::IsWaitingForKey() const {
    return active && !lines.empty() && lines.front().seconds > KeyWaitSeconds;
}
