/*
 * Carries out the lines entered in the console. RunCommand splits the input into words, picks a
 * branch by the first and passes the second on to the switches, the hooks, ReloadThingy, the
 * developer screens or Help. Answers and errors go back to the user through AddLine. The pool
 * rebuilder is set from outside and shared under the console's lock, but it is called only after
 * that lock is released.
 */
#include "app/DebugPane.h"
#include "app/DebugPaneLock.h"
#include "app/DeveloperScreens.h"
#include "app/PoolRebuilder.h"
#include "app/StateStack.h"
#include "core/ScopedLock.h"
#include "core/TextUtil.h"

namespace {

constexpr int AllPoolCategories = 63;

PoolRebuilder* poolRebuilder = nullptr;

constexpr const char* ValidStates =
    "  valid states:  time, debugcam, ai, sound, synth, fast, slow, wireframe, debugterrain, draw, update, "
    "sphere, box, quad, drawui, unkillable, culling";

}  // namespace

void DebugPane::SetPoolRebuilder(PoolRebuilder* rebuilder) {
    ScopedLock lock(DebugPaneLock());
    poolRebuilder = rebuilder;
}

// The line is taken under the console's lock; the command runs without it, since what it calls
// (the pool rebuild, the hooks) takes locks of its own that other threads hold while they publish.
void DebugPane::RunCommand() {
    std::vector<std::string> words;
    {
        ScopedLock lock(DebugPaneLock());
        // Entering the same line twice running stores it once; an earlier, non-adjacent copy does
        // not count.
        if (history.empty() || history.back() != input) history.push_back(input);
        // Puts the cursor past the newest entry, so the next Up recalls the line just entered.
        historyCursor = static_cast<int>(history.size());
        SplitString(input, words, " \t\n");
        AddLine(input, ConsoleColour::Echo);
        input.clear();
    }
    // A line of blanks only is echoed and then ends here, which keeps words[0] below valid.
    if (words.empty()) return;

    // Commands are matched exactly, including case, and words after the second are ignored:
    // "enable sound now" acts on "sound" alone.
    const std::string& command = words[0];
    const bool hasArgument = words.size() > 1;
    const std::string argument = hasArgument ? words[1] : std::string();
    if (command == "enable" || command == "disable" || command == "check") {
        if (!hasArgument) {
            AddLine("Need a state name for " + command + ".");
            return;
        }
        std::atomic<unsigned char>* state = FindState(argument);
        // FindState has already logged the error.
        if (!state) return;
        if (command == "check")
            AddLine(*state ? "enabled" : "disabled");
        else
            *state = command == "enable" ? 1 : 0;
    } else if (command == "show" || command == "hide") {
        if (!hasArgument)
            AddLine("Need a hook name for " + command + ".");
        else
            SetHookShown(argument, command == "show");
    } else if (command == "reload") {
        if (!hasArgument)
            AddLine("Need a thingy name for reload.");
        else
            ReloadThingy(argument);
    } else if (command == "screen") {
        if (!hasArgument)
            AddLine("Need a screen name for screen.");
        else if (!DeveloperScreens::Push(StateStack::Get(), argument))
            AddLine("Screen name not found: " + argument + "  (" + DeveloperScreens::Names() + ")",
                    ConsoleColour::Error);
    } else if (command == "help") {
        // A bare "help" passes an empty topic, which Help answers with the command list.
        Help(argument);
    } else if (command != "options") {
        AddLine("Unknown Command");
    }
}

void DebugPane::ReloadThingy(const std::string& name) {
    PoolRebuilder* rebuilder;
    {
        ScopedLock lock(DebugPaneLock());
        // Copies the pointer under the lock so the rebuild itself can run without it. Holding it
        // there could deadlock with a thread that has one of the rebuild's locks and is waiting to
        // add a log line.
        rebuilder = poolRebuilder;
    }
    if (name == "shaders") {
        AddLine("shaders thingy not available in Release.");
    } else if (name == "pools") {
        // With no rebuilder set, the command does nothing and logs nothing.
        if (rebuilder) rebuilder->RebuildPoolsNow(AllPoolCategories);
    } else if (name == "asyncpools") {
        if (rebuilder) rebuilder->RequestPoolRebuild(AllPoolCategories);
    } else {
        AddLine("Thingy name not found: " + name, ConsoleColour::Error);
    }
}

void DebugPane::Help(const std::string& topic) {
    if (topic.empty()) {
        // This is a single log entry despite its line breaks, so it uses up one of the LogLines
        // places, not nine.
        AddLine("Commands:\n  help [command]\n  enable [state]\n  disable [state]\n  check [state]\n  show [hook]\n"
                "  hide [hook]\n  reload [thingy]\n  options");
    } else if (topic == "enable") {
        AddLine("Enables a state.");
        AddLine(ValidStates);
    } else if (topic == "disable") {
        AddLine("Disables a state.");
        AddLine(ValidStates);
    } else if (topic == "check") {
        AddLine("Checks if a state is enabled or disabled.");
        AddLine(ValidStates);
    } else if (topic == "show") {
        AddLine("Shows the value of a hooked variable in real-time.");
        AddLine("  current hooks:  " + HookNames());
    } else if (topic == "hide") {
        AddLine("Hides a shown hooked variable.");
        AddLine("  current hooks:  " + HookNames());
    } else if (topic == "reload") {
        AddLine("Reloads all CURRENTLY loaded instances of a thingy.\n");
        AddLine("  valid thingies:  shaders pools asyncpools");
    } else if (topic == "help") {
        AddLine("You need help...");
    } else if (topic == "me") {
        AddLine("I'm sorry... if your asking that to me though, you're beyond help.");
    } else {
        AddLine("Unknown help target.");
    }
}
