#pragma once

#include "app/ConsoleLine.h"
#include "core/ConsoleHooks.h"
#include "core/ConsoleSwitches.h"
#include "render/Texture.h"

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class PoolRebuilder;
class TextLog;

// The in-game console, opened and closed with F8: it shows and sets the run-time switches
// (ConsoleSwitches) and the watched values ("hooks", ConsoleHooks) that other subsystems read and
// publish, and has a small command language, a log of its output and a command history kept in the
// user folder. One global console exists between Create and Destroy; before it exists every switch
// reads as its default (so "sound", "draw" and "update" are on) and hooks are not kept. The
// switch and hook calls below forward to those services for the code above the engine's lowest
// floors; code on those floors calls the services themselves. The console's lock guards its
// existence, log and history; commands call out to other subsystems without holding it.
class DebugPane {
public:
    static constexpr int LogLines = 35;
    static constexpr std::size_t HistoryFileLines = 50;
    // The longest input line; longer history lines are not kept.
    static constexpr std::size_t MaxInputChars = 499;
    // The most a history file holds: a byte-order mark and 50 lines with Windows line ends.
    static constexpr std::size_t HistoryFileBytes = 3 + HistoryFileLines * (MaxInputChars + 2);
    static constexpr int ToggleKey = 0x42;  // F8
    static constexpr float ToggleGuard = 0.25f;

    // Makes the console when none exists: loads the history file and sets every switch to its
    // default.
    static void Create();
    // Writes the history file (its last 50 lines) and destroys the console.
    static void Destroy();
    static DebugPane* Instance() { return instance; }

    // The switch's value, or its default while no console exists.
    static bool IsOn(DebugPaneState state) { return ConsoleSwitches::IsOn(state); }

    // First in every regular tick: typed characters while open, scrolling, F8, and keeping the
    // game's input away while open.
    void Update(float dt);
    // After the screen, under the render lock: while open the background, the log, the input line
    // and the scroll marker; always the shown hooks.
    void Draw();

    // The switch whose name equals the given one ignoring case; null, with the log line
    // "State not found: " and the name, when there is none.
    std::atomic<unsigned char>* FindState(const std::string& name);
    void SetState(DebugPaneState state, bool on);

    // Hook setters (see ConsoleHooks::Set); nothing happens while no console exists.
    static void SetHookBoolPtr(const std::string& name, const bool* value) { ConsoleHooks::SetBoolPtr(name, value); }
    static void SetHookBool(const std::string& name, bool value) { ConsoleHooks::SetBool(name, value); }
    static void SetHookIntPtr(const std::string& name, const int* value) { ConsoleHooks::SetIntPtr(name, value); }
    static void SetHookInt(const std::string& name, int value) { ConsoleHooks::SetInt(name, value); }
    static void SetHookFloatPtr(const std::string& name, const float* value) { ConsoleHooks::SetFloatPtr(name, value); }
    static void SetHookFloat(const std::string& name, float value) { ConsoleHooks::SetFloat(name, value); }
    static void SetHookVec3Ptr(const std::string& name, const Vec3* value) { ConsoleHooks::SetVec3Ptr(name, value); }
    static void SetHookVec3(const std::string& name, Vec3 value) { ConsoleHooks::SetVec3(name, value); }
    static void SetHookVec4Ptr(const std::string& name, const Vec4* value) { ConsoleHooks::SetVec4Ptr(name, value); }
    static void SetHookVec4(const std::string& name, Vec4 value) { ConsoleHooks::SetVec4(name, value); }
    // Removes every pointer hook that points to target.
    static void RemoveHooksTo(const void* target) { ConsoleHooks::RemoveTo(target); }

    // The first hook of exactly this name is shown or hidden; else the log line
    // "Hook name not found: " and the name.
    void SetHookShown(const std::string& name, bool shown);
    std::string HookNames() { return ConsoleHooks::Names(); }
    std::string HookValueText(const Hook& hook) { return ConsoleHooks::ValueText(hook); }
    // The lines drawn at x 20, y 300 + 20 per line.
    std::vector<std::string> ShownHookLines() { return ConsoleHooks::ShownLines(); }

    // Runs the input line as a command, keeps it in the history, and empties the line.
    void RunCommand();
    void Help(const std::string& topic);
    void ReloadThingy(const std::string& name);

    // The scene renderer that "reload pools" acts on; null when there is none.
    static void SetPoolRebuilder(PoolRebuilder* rebuilder);

    bool IsOpen() const { return open; }
    const std::string& Input() const { return input; }
    float Scroll() const { return scroll; }
    // The newest LogLines lines, oldest first.
    const std::deque<ConsoleLine>& Log() const { return log; }
    const std::vector<std::string>& History() const { return history; }

private:
    DebugPane();
    ~DebugPane();

    void AddLine(const std::string& text, ConsoleColour colour = ConsoleColour::Plain);
    void TakeTypedCharacters();
    void RecallHistory(int step);
    void ScrollLog();
    void KeepInputFromTheGame();
    void LoadHistory();
    void SaveHistory() const;
    void DrawLog();

    static DebugPane* instance;

    float scroll = 1.0f;  // 0..1, 1 = the newest lines
    bool open = false;
    std::string input;
    std::deque<ConsoleLine> log;
    std::size_t linesAdded = 0;        // every line the log was ever given
    std::size_t linesDrawn = 0;        // of those, the ones handed to textLog
    std::unique_ptr<TextLog> textLog;  // made at the first drawing, when the device exists
    Texture background;
    Texture dot;                       // the scroll marker
    float toggleGuard = 0.0f;          // seconds before F8 may toggle again
    std::vector<std::string> history;  // entered lines, oldest first
    int historyCursor = 0;
};
