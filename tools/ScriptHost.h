#pragma once

#include "core/Vec3.h"

#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

struct lua_State;
struct lua_Debug;
using NativeFunction = int (*)(lua_State*);

// Runs one Lua script as a coroutine that the game resumes once per update and that the script
// suspends through a native function calling Yield. Native code calls script functions by name.
// Errors never stop the game: they become texts for the report sink, which drops them unless a
// developer or a test sets one. A resume or a call that runs longer than the instruction budget
// without waiting ends with an error, so a script that loops forever cannot freeze the game.
class ScriptHost {
public:
    using Reporter = std::function<void(const std::string&)>;

    ScriptHost();
    ~ScriptHost();
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    void SetReporter(Reporter sink) { reporter = std::move(sink); }

    // Compiles the file; it starts from the beginning at the next Update. False, with the error
    // reported and nothing else changed, when it cannot be read or compiled.
    bool LoadFile(const std::string& path);
    // The next Update loads the file again and starts it afresh.
    void Restart();
    void Update();
    // For a native function called by the script: suspends the coroutine that called it (return
    // this value to Lua): the script until the next Update, or a coroutine the script made, which
    // goes back to its resumer. Outside a resume it does nothing and returns 0.
    int Yield();
    bool RegisterFunction(const char* name, NativeFunction function);

    // Arguments of the native function being called, read from the coroutine that called it; absent,
    // nil or unconvertible ones give the default. Results go onto that coroutine too.
    std::string GetStringArg(int index, const char* fallback);
    double GetNumberArg(int index, double fallback);
    void GetVectorArg(Vec3& out, int index);
    void PushString(const char* text);
    void PushNumber(float value);
    void PushVector(float x, float y, float z);

    // Runs the statement name(arguments) built from the format: %f takes a double, %i a text read as
    // the integer it begins with, %s a text inserted unquoted; a comma follows each code that is not
    // the format's last character. Nothing runs while no script is loaded.
    static void CallFunction(ScriptHost* host, const char* name, const char* format, ...);
    static std::string BuildStatement(const char* name, const char* format, va_list arguments);

    static bool IsTrue(const std::string& text) { return text == "true"; }

    // Lua instructions one resume or one call may run; far beyond what a script does between two
    // waits, and still a short stall when a script never waits.
    static constexpr long InstructionBudget = 10'000'000;

    bool IsActive() const { return active != 0; }
    bool IsRunning() const { return running != 0; }

private:
    void Report(const std::string& text) const;
    // The text at the top of the stack, popped.
    std::string PopError(lua_State* stack);
    void StartFreshThread();
    // Starts a new budget for the stack about to run; coroutines made on it inherit the count.
    void StartBudget(lua_State* stack);
    static void CountInstructions(lua_State* stack, lua_Debug* record);
    // Every native is reached through this closure, which points the argument and result calls at
    // the calling coroutine's stack.
    static int CallNative(lua_State* caller);

    lua_State* state = nullptr;
    unsigned char active = 0;
    unsigned char running = 0;
    unsigned char reloadPending = 0;
    std::string fileName;

    // Registry references of the compiled chunk and of the coroutine running it: a finished or
    // failed coroutine cannot be resumed from the start, so every start takes a fresh one.
    int chunkRef;
    int threadRef;
    lua_State* thread = nullptr;
    // The stack native functions read their arguments from and push their results on.
    lua_State* current = nullptr;
    long instructionsRun = 0;
    std::vector<NativeFunction> natives;
    Reporter reporter;
};
