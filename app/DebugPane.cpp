#include "app/DebugPane.h"

#include "app/DebugPaneLock.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScreenSize.h"
#include "app/TextInput.h"
#include "app/UserFolder.h"
#include "core/ScopedLock.h"
#include "core/TextUtil.h"
#include "core/UserFile.h"
#include "render/TextLog.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int StateCount = static_cast<int>(DebugPaneState::Count);

struct StateInfo {
    const char* name;
    unsigned char defaultValue;
};

constexpr StateInfo StateTable[] = {
    {"time", 1}, {"debugcam", 0},  {"ai", 1},           {"sound", 1},      {"synth", 1},   {"fast", 0},
    {"slow", 0}, {"wireframe", 0}, {"debugterrain", 0}, {"draw", 1},       {"update", 1},  {"sphere", 0},
    {"box", 0},  {"quad", 0},      {"drawui", 1},       {"unkillable", 0}, {"culling", 1},
};
static_assert(sizeof(StateTable) / sizeof(StateTable[0]) == StateCount);

// The switches live outside the console, so that a thread still reading one while the console is
// destroyed reads valid memory.
std::atomic<unsigned char> states[StateCount];
std::atomic<bool> consoleExists{false};

bool EqualsIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return i == a.size() && b[i] == '\0';
}

std::string HistoryPath() { return GetUserFolder("Vezirizo") + "\\dpane.history"; }

// The scroll bar beside the log, and how far one wheel step scrolls.
constexpr int ScrollBarLeft = 1000, ScrollBarRight = 1014, ScrollBarTop = 6, ScrollBarBottom = 209;
constexpr float ScrollBarOrigin = 10.0f, ScrollBarLength = 205.0f, WheelStep = 0.1f;

}  // namespace

CriticalSection& DebugPaneLock() {
    static CriticalSection lock;
    return lock;
}

DebugPane* DebugPane::instance = nullptr;

DebugPane::DebugPane() {
    background.LoadInterface("data\\debug\\paneBG.png");
    dot.LoadInterface("data\\debug\\paneDot.png");
    std::string saved;
    UserFile::ReadText(HistoryPath(), saved);
    SplitString(saved, history, "\n");
    historyCursor = static_cast<int>(history.size());
    for (int i = 0; i < StateCount; ++i) states[i] = StateTable[i].defaultValue;
}

DebugPane::~DebugPane() { SaveHistory(); }

void DebugPane::Create() {
    ScopedLock lock(DebugPaneLock());
    if (instance) return;
    instance = new DebugPane();
    consoleExists = true;
}

void DebugPane::Destroy() {
    ScopedLock lock(DebugPaneLock());
    consoleExists = false;
    delete instance;
    instance = nullptr;
}

bool DebugPane::IsOn(DebugPaneState state) {
    const int index = static_cast<int>(state);
    return (consoleExists ? states[index].load() : StateTable[index].defaultValue) != 0;
}

std::atomic<unsigned char>* DebugPane::FindState(const std::string& name) {
    for (int i = 0; i < StateCount; ++i) {
        if (EqualsIgnoringCase(name, StateTable[i].name)) return &states[i];
    }
    AddLine("State not found: " + name, ConsoleColour::Error);
    return nullptr;
}

void DebugPane::SetState(DebugPaneState state, bool on) { states[static_cast<int>(state)] = on ? 1 : 0; }

void DebugPane::AddLine(const std::string& text, ConsoleColour colour) {
    log.push_back({text, colour});
    ++linesAdded;
    if (log.size() > static_cast<std::size_t>(LogLines)) log.pop_front();
}

void DebugPane::SaveHistory() const {
    const std::size_t first = history.size() > HistoryFileLines ? history.size() - HistoryFileLines : 0;
    std::string text;
    for (std::size_t i = first; i < history.size(); ++i) text += history[i] + "\n";
    UserFile::WriteText(HistoryPath(), text);
}

void DebugPane::Update(float dt) {
    if (open) {
        TakeTypedCharacters();
        ScrollLog();
    }
    if (toggleGuard <= 0.0f && Keyboard::Pressed(ToggleKey)) {
        open = !open;
        toggleGuard = ToggleGuard;
    }
    Mouse::SetInputEnabled(!open);
    if (open) KeepInputFromTheGame();
    toggleGuard -= dt;
    Mouse::SetMotionSuppressed(open);
}

void DebugPane::TakeTypedCharacters() {
    while (TextInput::HasChars()) {
        const int c = TextInput::Pop();
        if (c < 256 && IsPrintable(static_cast<char>(c))) {
            input += static_cast<char>(c);
        } else if (c == TextKeyBackspace) {
            if (!input.empty()) input.pop_back();
        } else if (c == TextKeyEnter) {
            RunCommand();
        } else if (c == TextKeyUp) {
            RecallHistory(-1);
        } else if (c == TextKeyDown) {
            RecallHistory(1);
        }
    }
}

void DebugPane::RecallHistory(int step) {
    const int count = static_cast<int>(history.size());
    if (step < 0) {
        if (historyCursor <= 0) return;
        --historyCursor;
    } else {
        historyCursor = std::min(historyCursor + 1, count);
    }
    input = historyCursor < count ? history[historyCursor] : std::string();
}

void DebugPane::ScrollLog() {
    int x, y, wheel;
    Mouse::GetPosition(x, y, wheel);
    if (Mouse::LeftDown() && x >= ScrollBarLeft && x <= ScrollBarRight && y >= ScrollBarTop && y <= ScrollBarBottom)
        scroll = (static_cast<float>(y) - ScrollBarOrigin) / ScrollBarLength;
    if (Mouse::WheelDown()) scroll += WheelStep;
    if (Mouse::WheelUp()) scroll -= WheelStep;
    scroll = std::clamp(scroll, 0.0f, 1.0f);
}

void DebugPane::KeepInputFromTheGame() {
    Mouse::ClearButtons();
    Mouse::SetPosition(ScreenWidth() / 2, ScreenHeight() / 2, true, true);
    TextInput::Clear();
    Keyboard::ClearKeys();
}
