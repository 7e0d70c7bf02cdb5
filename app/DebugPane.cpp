#include "app/DebugPane.h"

#include <cctype>

namespace {

struct StateInfo {
    const char* name;
    unsigned char defaultValue;
};

constexpr StateInfo StateTable[] = {
    {"time", 1},        {"debugcam", 0}, {"ai", 1},     {"sound", 1},  {"synth", 1},
    {"fast", 0},        {"slow", 0},     {"wireframe", 0}, {"debugterrain", 0}, {"draw", 1},
    {"update", 1},      {"sphere", 0},   {"box", 0},    {"quad", 0},   {"drawui", 1},
    {"unkillable", 0},  {"culling", 1},
};
static_assert(sizeof(StateTable) / sizeof(StateTable[0]) == static_cast<int>(DebugPaneState::Count));

bool EqualsIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return i == a.size() && b[i] == '\0';
}

}  // namespace

DebugPane* DebugPane::instance = nullptr;

DebugPane::DebugPane() {
    for (int i = 0; i < static_cast<int>(DebugPaneState::Count); ++i) states[i] = StateTable[i].defaultValue;
}

void DebugPane::Create() {
    if (!instance) instance = new DebugPane();
}

void DebugPane::Destroy() {
    delete instance;
    instance = nullptr;
}

bool DebugPane::IsOn(DebugPaneState state) {
    const int index = static_cast<int>(state);
    return (instance ? instance->states[index] : StateTable[index].defaultValue) != 0;
}

void DebugPane::Update(float) {}

void DebugPane::Draw() {}

unsigned char* DebugPane::FindState(const std::string& name) {
    for (int i = 0; i < static_cast<int>(DebugPaneState::Count); ++i) {
        if (EqualsIgnoringCase(name, StateTable[i].name)) return &states[i];
    }
    return nullptr;
}

void DebugPane::SetState(DebugPaneState state, bool on) { states[static_cast<int>(state)] = on ? 1 : 0; }
