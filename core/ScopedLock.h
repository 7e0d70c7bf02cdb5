#pragma once

#include "core/CriticalSection.h"

// Holds a CriticalSection for the rest of a scope. Made with enter = false it holds nothing until
// Enter; the destructor leaves only what this object entered, also when a container throws.
class ScopedLock {
public:
    explicit ScopedLock(CriticalSection& section, bool enter = true) : section(section), entered(false) {
        if (enter) Enter();
    }
    ~ScopedLock() { Leave(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

    void Enter() {
        if (entered) return;
        section.Enter();
        entered = true;
    }
    void Leave() {
        if (!entered) return;
        section.Leave();
        entered = false;
    }
    bool IsEntered() const { return entered; }

private:
    CriticalSection& section;
    bool entered;
};
