/*
 * Runs the console's life and its per-tick input. Create builds the one instance, which loads the
 * command history, and Destroy saves it again. In between, Update first feeds typed characters to
 * the input line and moves the scroll position, then handles the toggle key, and last empties the
 * input devices so the game sees nothing while the console is open. AddLine is the way into the
 * log, whose running count the drawing code depends on.
 */
#include "app/DebugPane.h"

#include "app/DebugPaneLock.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScreenSize.h"
#include "app/TextInput.h"
#include "app/UserFolder.h"
#include "core/DataFault.h"
#include "core/ScopedLock.h"
#include "core/TextLine.h"
#include "core/TextUtil.h"
#include "core/UserFile.h"
#include "render/TextLog.h"

#include <algorithm>

namespace {

std::string HistoryPath() { return GetUserFolder("Vezirizo") + "\\dpane.history"; }

// The scroll bar beside the log, and how far one wheel step scrolls.
constexpr int ScrollBarLeft = 1000, ScrollBarRight = 1014, ScrollBarTop = 6, ScrollBarBottom = 209;
constexpr float ScrollBarOrigin = 10.0f, ScrollBarLength = 205.0f, WheelStep = 0.1f;

}  // namespace

// Built on first call, so it is ready however early another static object needs it.
CriticalSection& DebugPaneLock() {
    static CriticalSection lock;
    return lock;
}

DebugPane* DebugPane::instance = nullptr;

DebugPane::DebugPane() {
    background.LoadInterface("data\\debug\\paneBG.png");
    dot.LoadInterface("data\\debug\\paneDot.png");
    LoadHistory();
}

DebugPane::~DebugPane() { SaveHistory(); }

void DebugPane::Create() {
    ScopedLock lock(DebugPaneLock());
    // A second call changes nothing: the switches and hooks are not reset.
    if (instance) return;
    instance = new DebugPane();
    ConsoleSwitches::SetLive(true);
    ConsoleHooks::Open();
}

void DebugPane::Destroy() {
    ScopedLock lock(DebugPaneLock());
    // Hooks and switches are shut first, so neither is live while the instance goes. The delete
    // writes the history file, and does nothing when no console exists.
    ConsoleHooks::Close();
    ConsoleSwitches::SetLive(false);
    delete instance;
    instance = nullptr;
}

std::atomic<unsigned char>* DebugPane::FindState(const std::string& name) {
    std::atomic<unsigned char>* state = ConsoleSwitches::Find(name);
    if (!state) AddLine("State not found: " + name, ConsoleColour::Error);
    return state;
}

void DebugPane::SetState(DebugPaneState state, bool on) { ConsoleSwitches::Set(state, on); }

void DebugPane::SetHookShown(const std::string& name, bool shown) {
    if (!ConsoleHooks::SetShown(name, shown)) AddLine("Hook name not found: " + name, ConsoleColour::Error);
}

void DebugPane::AddLine(const std::string& text, ConsoleColour colour) {
    ScopedLock lock(DebugPaneLock());
    log.push_back({text, colour});
    // Grows with every line and never shrinks when the log drops one, so linesAdded - log.size()
    // is the serial number of the oldest line kept. DrawLog relies on this.
    ++linesAdded;
    if (log.size() > static_cast<std::size_t>(LogLines)) log.pop_front();
}

// The file holds the last lines entered, none longer than a typed line can be. Of a file grown past
// that (not one the console wrote) only as much is read, and only the lines that fit are kept.
void DebugPane::LoadHistory() {
    const std::string path = HistoryPath();
    std::string bytes;
    // Asking for one byte over the limit is what tells a file that is too long from one that just
    // fits.
    UserFile::Read(path, bytes, HistoryFileBytes + 1);
    const bool cut = bytes.size() > HistoryFileBytes;
    std::string text = WithLineFeeds(bytes);
    if (cut) {
        // The last line may have been cut in half, so all after the last line feed goes. With no
        // line feed at all, npos + 1 is 0 and the whole text goes.
        text.erase(text.find_last_of('\n') + 1);
        ReportDataFault(path, 0,
                        "the file is longer than the console's history can be; its first " +
                            std::to_string(HistoryFileBytes) + " bytes are read");
    }
    int lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        ++lineNumber;
        if (end - start > MaxInputChars) {
            ReportDataFault(path, lineNumber, "the line is longer than a typed line and is not kept");
        } else if (end > start) {
            history.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    if (history.size() > HistoryFileLines) history.erase(history.begin(), history.end() - HistoryFileLines);
    // One past the newest entry, meaning that no entry is recalled yet.
    historyCursor = static_cast<int>(history.size());
}

void DebugPane::SaveHistory() const {
    // With 53 entries this starts at index 3, so the newest 50 are written.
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
        // The guard set here also loses this tick's dt below. With dt 0.1 it runs 0.15, 0.05,
        // -0.05, so F8 works again on the third tick after this one.
        open = !open;
        toggleGuard = ToggleGuard;
    }
    Mouse::SetInputEnabled(!open);
    // Must follow the reads above, as it clears the keys and characters they use. On the opening
    // tick it also drops what was typed before the console opened.
    if (open) KeepInputFromTheGame();
    toggleGuard -= dt;
    Mouse::SetMotionSuppressed(open);
}

void DebugPane::TakeTypedCharacters() {
    while (TextInput::HasChars()) {
        const int c = TextInput::Pop();
        if (c < 256 && IsPrintable(static_cast<char>(c))) {
            // Characters past the limit are dropped, which keeps each typed line short enough for
            // LoadHistory to accept.
            if (input.size() < MaxInputChars) input += static_cast<char>(c);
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

// With three entries the cursor starts at 3: Up shows entry 2, the newest, and Down then returns
// to 3 and an empty line. Up at the oldest entry leaves the input as it is.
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
    // A click at y 51 gives (51 - 10) / 205 = 0.2, but one at y 6 gives a negative value, and
    // wheel steps can pass either end.
    scroll = std::clamp(scroll, 0.0f, 1.0f);
}

void DebugPane::KeepInputFromTheGame() {
    Mouse::ClearButtons();
    Mouse::SetPosition(ScreenWidth() / 2, ScreenHeight() / 2, true, true);
    TextInput::Clear();
    Keyboard::ClearKeys();
}
