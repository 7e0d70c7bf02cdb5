/*
 * Holds one atomic byte per debug switch beside a table of names and defaults, both indexed by
 * DebugPaneState. Reads give the table's default until SetLive(true) has filled the bytes, then
 * follow what Set or a pointer from Find has stored. A Set made before going live is lost, because
 * SetLive(true) overwrites every byte.
 */
#include "core/ConsoleSwitches.h"

#include "core/TextUtil.h"

namespace {

constexpr int StateCount = static_cast<int>(DebugPaneState::Count);

struct StateInfo {
    const char* name;
    unsigned char defaultValue;
};

// Rows must stand in the order of DebugPaneState; the assertion below checks only their number, so
// two swapped rows would still compile.
constexpr StateInfo StateTable[] = {
    {"time", 1}, {"debugcam", 0},  {"ai", 1},           {"sound", 1},      {"synth", 1},   {"fast", 0},
    {"slow", 0}, {"wireframe", 0}, {"debugterrain", 0}, {"draw", 1},       {"update", 1},  {"sphere", 0},
    {"box", 0},  {"quad", 0},      {"drawui", 1},       {"unkillable", 0}, {"culling", 1},
};
static_assert(sizeof(StateTable) / sizeof(StateTable[0]) == StateCount);

// Plain globals, never freed: a thread still reading a switch while the console goes away reads
// valid memory.
std::atomic<unsigned char> states[StateCount];
std::atomic<bool> live{false};

}  // namespace

bool ConsoleSwitches::IsOn(DebugPaneState state) {
    const int index = static_cast<int>(state);
    return (live ? states[index].load() : StateTable[index].defaultValue) != 0;
}

void ConsoleSwitches::Set(DebugPaneState state, bool on) { states[static_cast<int>(state)] = on ? 1 : 0; }

void ConsoleSwitches::SetLive(bool on) {
    if (on)
        for (int i = 0; i < StateCount; ++i) states[i] = StateTable[i].defaultValue;
    // Stored last, so a thread that sees the switches live also sees the defaults written above.
    live = on;
}

std::atomic<unsigned char>* ConsoleSwitches::Find(const std::string& name) {
    for (int i = 0; i < StateCount; ++i) {
        if (EqualsIgnoringCase(name, StateTable[i].name)) return &states[i];
    }
    return nullptr;
}
