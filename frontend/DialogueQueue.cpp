#include "frontend/DialogueQueue.h"

void DialogueQueue::Start() {
    active = true;
    seconds = lines.empty() ? 0.0f : lines.front().seconds;
}

void DialogueQueue::Update(float dt) {
    if (!active) {
        return;
    }
    seconds -= dt;
    if (seconds >= 0.0f) {
        return;
    }
    if (!lines.empty()) {
        lines.pop_front();
    }
    if (lines.empty()) {
        active = false;
        seconds = 0.0f;
    } else {
        seconds = lines.front().seconds;
    }
}

void DialogueQueue::Push(const DialogueLine& line) {
    lines.push_back(line);
    if (lines.size() == 1) {
        seconds = line.seconds;
    }
}

void DialogueQueue::Clear() {
    lines.clear();
    active = false;
}
