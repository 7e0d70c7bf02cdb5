#include "tools/ScriptHost.h"

#include <lua.hpp>

#include <cstdio>
#include <cstdlib>

namespace {

// The registry key of the host that owns a state, for the count hook.
char hostKey;
// Instructions between two calls of the count hook.
constexpr int CountStep = 1000;

}  // namespace

ScriptHost::ScriptHost() : chunkRef(LUA_NOREF), threadRef(LUA_NOREF) {
    state = luaL_newstate();
    // Lua 5.1's base library brings the coroutines and its os library stands beside io.
    const lua_CFunction openers[] = {luaopen_base, luaopen_io,    luaopen_os,   luaopen_string,
                                     luaopen_math, luaopen_debug, luaopen_table};
    for (lua_CFunction opener : openers) {
        lua_pushcfunction(state, opener);
        lua_call(state, 0, 0);
    }
    lua_pushlightuserdata(state, &hostKey);
    lua_pushlightuserdata(state, this);
    lua_rawset(state, LUA_REGISTRYINDEX);
    StartBudget(state);
    current = state;
}

ScriptHost::~ScriptHost() {
    if (state) lua_close(state);
}

void ScriptHost::Report(const std::string& text) const {
    if (reporter) reporter(text);
}

std::string ScriptHost::PopError(lua_State* stack) {
    const char* text = lua_tostring(stack, -1);
    std::string message = text ? text : "(error object is not a string)";
    lua_pop(stack, 1);
    return message;
}

bool ScriptHost::LoadFile(const std::string& path) {
    if (luaL_loadfile(state, path.c_str()) != 0) {
        Report(PopError(state) + "\n");
        return false;
    }
    luaL_unref(state, LUA_REGISTRYINDEX, chunkRef);
    chunkRef = luaL_ref(state, LUA_REGISTRYINDEX);
    fileName = path;
    active = 1;
    reloadPending = 1;
    return true;
}

void ScriptHost::Restart() {
    running = 0;
    reloadPending = 1;
}

void ScriptHost::StartFreshThread() {
    luaL_unref(state, LUA_REGISTRYINDEX, threadRef);
    thread = lua_newthread(state);
    threadRef = luaL_ref(state, LUA_REGISTRYINDEX);
    lua_rawgeti(state, LUA_REGISTRYINDEX, chunkRef);
    lua_xmove(state, thread, 1);
}

void ScriptHost::StartBudget(lua_State* stack) {
    instructionsRun = 0;
    lua_sethook(stack, &ScriptHost::CountInstructions, LUA_MASKCOUNT, CountStep);
}

void ScriptHost::CountInstructions(lua_State* stack, lua_Debug*) {
    lua_pushlightuserdata(stack, &hostKey);
    lua_rawget(stack, LUA_REGISTRYINDEX);
    auto* host = static_cast<ScriptHost*>(lua_touserdata(stack, -1));
    lua_pop(stack, 1);
    host->instructionsRun += lua_gethookcount(stack);
    if (host->instructionsRun <= InstructionBudget) return;
    // From now on every instruction fails, so a pcall in the script cannot catch the error and
    // loop on: it unwinds to the resume or the call.
    lua_sethook(stack, &ScriptHost::CountInstructions, LUA_MASKCOUNT, 1);
    luaL_where(stack, 0);
    lua_pushfstring(stack, "ran more than %d instructions without waiting", static_cast<int>(InstructionBudget));
    lua_concat(stack, 2);
    lua_error(stack);
}

void ScriptHost::Update() {
    if (!active) return;
    if (reloadPending) {
        LoadFile(fileName);
        reloadPending = 0;
        StartFreshThread();
    }
    // A script that has returned has nothing left to resume; Lua would call whatever it returned.
    if (lua_status(thread) == 0 && lua_gettop(thread) == 0) {
        Report(fileName + " - cannot resume dead coroutine\n");
        return;
    }
    running = 1;
    StartBudget(thread);
    const int result = lua_resume(thread, 0);
    // A native left by a Lua error never restored the stack it pointed at.
    current = state;
    if (result == LUA_YIELD) return;
    running = 0;
    if (result != 0) {
        Report(fileName + " - " + PopError(thread) + "\n");
        return;
    }
    lua_settop(thread, 0);
}

int ScriptHost::Yield() {
    // The main state runs only the game's own calls, which nothing resumes.
    if (current == state) return 0;
    if (current == thread) {
        if (!running) return 0;
        running = 0;
    }
    return lua_yield(current, 0);
}

int ScriptHost::CallNative(lua_State* caller) {
    auto* host = static_cast<ScriptHost*>(lua_touserdata(caller, lua_upvalueindex(1)));
    const auto index = static_cast<std::size_t>(lua_tointeger(caller, lua_upvalueindex(2)));
    lua_State* const outer = host->current;
    host->current = caller;
    // A yield's value goes back to Lua as it is.
    const int results = host->natives[index](caller);
    host->current = outer;
    return results;
}

bool ScriptHost::RegisterFunction(const char* name, NativeFunction function) {
    natives.push_back(function);
    lua_pushstring(state, name);
    lua_pushlightuserdata(state, this);
    lua_pushinteger(state, static_cast<lua_Integer>(natives.size() - 1));
    lua_pushcclosure(state, &ScriptHost::CallNative, 2);
    lua_settable(state, LUA_GLOBALSINDEX);
    return true;
}

// A wrong argument type must not raise a Lua error here: the jump would skip the destructors of the
// calling native function.
std::string ScriptHost::GetStringArg(int index, const char* fallback) {
    if (lua_isstring(current, index)) return lua_tostring(current, index);
    return fallback ? fallback : "";
}

double ScriptHost::GetNumberArg(int index, double fallback) {
    if (lua_isnumber(current, index)) return lua_tonumber(current, index);
    return fallback;
}

void ScriptHost::GetVectorArg(Vec3& out, int index) {
    out.x = static_cast<float>(GetNumberArg(index, 0.0));
    out.y = static_cast<float>(GetNumberArg(index + 1, 0.0));
    out.z = static_cast<float>(GetNumberArg(index + 2, 0.0));
}

void ScriptHost::PushString(const char* text) { lua_pushstring(current, text); }

void ScriptHost::PushNumber(float value) { lua_pushnumber(current, value); }

void ScriptHost::PushVector(float x, float y, float z) {
    PushNumber(x);
    PushNumber(y);
    PushNumber(z);
}

std::string ScriptHost::BuildStatement(const char* name, const char* format, va_list arguments) {
    std::string text = std::string(name) + "(";
    for (const char* at = format; *at; ++at) {
        if (*at != '%') continue;
        const char code = *++at;
        if (!code) break;
        if (code == 'f') {
            // Wide enough for any double, so large values are never cut.
            char number[512];
            std::snprintf(number, sizeof number, "%f", va_arg(arguments, double));
            text += number;
        } else if (code == 'i') {
            text += std::to_string(std::atoi(va_arg(arguments, const char*)));
        } else if (code == 's') {
            text += va_arg(arguments, const char*);
        }
        if (at[1]) text += ",";
    }
    return text + ")";
}

void ScriptHost::CallFunction(ScriptHost* host, const char* name, const char* format, ...) {
    if (!host->active) return;
    va_list arguments;
    va_start(arguments, format);
    const std::string statement = BuildStatement(name, format, arguments);
    va_end(arguments);
    lua_State* L = host->state;
    const int top = lua_gettop(L);
    host->StartBudget(L);
    if (luaL_dostring(L, statement.c_str()) != 0) {
        host->Report(host->fileName + " - Function not found, recheck please\n");
    }
    host->current = L;
    lua_settop(L, top);
}
