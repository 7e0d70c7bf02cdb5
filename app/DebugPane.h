#pragma once

#include "app/DebugPaneState.h"

#include <string>

// The in-game console with its run-time switches. One global console exists between Create and
// Destroy; before it exists every switch reads as its default (so "sound", "draw" and "update" are
// on).
class DebugPane {
public:
    static void Create();
    static void Destroy();
    static DebugPane* Instance() { return instance; }

    // The switch's value, or its default while no console exists.
    static bool IsOn(DebugPaneState state);

    void Update(float dt);
    void Draw();

    // The switch whose name equals the given one ignoring case, or null.
    unsigned char* FindState(const std::string& name);
    void SetState(DebugPaneState state, bool on);

private:
    DebugPane();

    static DebugPane* instance;
    unsigned char states[static_cast<int>(DebugPaneState::Count)];
};
