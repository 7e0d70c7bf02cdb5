/*
 * Keeps a list of named values and turns them into text for display. The typed setters wrap their
 * argument in the value union and pass through Set, which stores it only between Open and Close.
 * Pointer hooks are read when the text is made and so show the current value, while value hooks
 * show what was last set. One lock guards both the list and the flag that says whether hooks are
 * kept.
 */
#include "core/ConsoleHooks.h"

#include "core/CriticalSection.h"
#include "core/ScopedLock.h"

#include <algorithm>
#include <cstdio>

namespace {

// Made at the first call, which the language makes thread-safe, so the first publisher may be any
// thread.
CriticalSection& HooksLock() {
    static CriticalSection lock;
    return lock;
}

bool keeping = false;
std::vector<Hook> hooks;

// Relies on the pointer types having the even numbers from HookBoolPtr to HookVec4Ptr; a new type
// must keep to this, or RemoveTo and ValueText misjudge what its value holds.
bool IsPointerType(int type) { return type % 2 == 0 && type >= HookBoolPtr && type <= HookVec4Ptr; }

std::string Printed(const char* format, double value) {
    // The longest float in "%f" takes a sign, 39 digits, a point and 6 decimals, 47 characters, so
    // it fits uncut.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string PrintedInt(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    return text;
}

std::string BoolText(bool value) { return value ? "true" : "false"; }

// A hook value holding one member of the union.
template <class T>
Hook::Value Holding(T Hook::Value::*member, T value) {
    Hook::Value held{};
    held.*member = value;
    return held;
}

Hook::Value Pointing(const void* pointer) { return Holding(&Hook::Value::pointer, pointer); }

}  // namespace

std::string FormatVec3(Vec3 v) {
    return "(" + Printed("%f", v.x) + ", " + Printed("%f", v.y) + ", " + Printed("%f", v.z) + ")";
}

std::string FormatVec4(Vec4 v) {
    return "(" + Printed("%f", v.x) + ", " + Printed("%f", v.y) + ", " + Printed("%f", v.z) + ", " +
           Printed("%f", v.w) + ")";
}

void ConsoleHooks::Open() {
    ScopedLock lock(HooksLock());
    keeping = true;
}

void ConsoleHooks::Close() {
    ScopedLock lock(HooksLock());
    keeping = false;
    // Emptied under the same lock that clears the flag, so a setter waiting on the lock finds
    // keeping false and cannot add a hook afterwards.
    hooks.clear();
}

// The type must name the union member that value was filled through, because ValueText picks the
// member to read by type alone.
void ConsoleHooks::Set(const std::string& name, int type, Hook::Value value) {
    ScopedLock lock(HooksLock());
    if (!keeping) return;
    const auto found = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.name == name; });
    if (found != hooks.end()) {
        found->type = type;
        found->value = value;
    } else {
        // New names go to the end and updates stay in place, so Names and ShownLines list hooks in
        // the order they were first published.
        hooks.push_back({name, type, false, value});
    }
}

void ConsoleHooks::SetBoolPtr(const std::string& name, const bool* value) { Set(name, HookBoolPtr, Pointing(value)); }
void ConsoleHooks::SetBool(const std::string& name, bool value) {
    Set(name, HookBool, Holding(&Hook::Value::boolean, value));
}
void ConsoleHooks::SetIntPtr(const std::string& name, const int* value) { Set(name, HookIntPtr, Pointing(value)); }
void ConsoleHooks::SetInt(const std::string& name, int value) {
    Set(name, HookInt, Holding(&Hook::Value::integer, value));
}
void ConsoleHooks::SetFloatPtr(const std::string& name, const float* value) {
    Set(name, HookFloatPtr, Pointing(value));
}
void ConsoleHooks::SetFloat(const std::string& name, float value) {
    Set(name, HookFloat, Holding(&Hook::Value::real, value));
}
void ConsoleHooks::SetVec3Ptr(const std::string& name, const Vec3* value) { Set(name, HookVec3Ptr, Pointing(value)); }
void ConsoleHooks::SetVec3(const std::string& name, Vec3 value) {
    Set(name, HookVec3, Holding(&Hook::Value::vec3, value));
}
void ConsoleHooks::SetVec4Ptr(const std::string& name, const Vec4* value) { Set(name, HookVec4Ptr, Pointing(value)); }
void ConsoleHooks::SetVec4(const std::string& name, Vec4 value) {
    Set(name, HookVec4, Holding(&Hook::Value::vec4, value));
}

void ConsoleHooks::RemoveTo(const void* target) {
    ScopedLock lock(HooksLock());
    // The type is tested before the pointer because a value hook holds another member of the
    // union, whose bytes must not be compared as an address.
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(),
                               [&](const Hook& h) { return IsPointerType(h.type) && h.value.pointer == target; }),
                hooks.end());
}

bool ConsoleHooks::SetShown(const std::string& name, bool shown) {
    ScopedLock lock(HooksLock());
    for (Hook& hook : hooks) {
        if (hook.name == name) {
            hook.shown = shown;
            return true;
        }
    }
    return false;
}

std::string ConsoleHooks::Names() {
    ScopedLock lock(HooksLock());
    std::string names;
    for (const Hook& hook : hooks) names += (names.empty() ? "" : ", ") + hook.name;
    return names;
}

std::string ConsoleHooks::ValueText(const Hook& hook) {
    // ShownLines calls this with the lock already held, which works only because CriticalSection
    // is re-entrant.
    ScopedLock lock(HooksLock());
    if (IsPointerType(hook.type) && !hook.value.pointer) return "(CRASH trying to evaluate)";
    const Hook::Value& v = hook.value;
    switch (hook.type) {
    case HookBoolPtr: return BoolText(*static_cast<const bool*>(v.pointer));
    case HookBool: return BoolText(v.boolean);
    case HookIntPtr: return PrintedInt(*static_cast<const int*>(v.pointer));
    case HookInt: return PrintedInt(v.integer);
    case HookFloatPtr: return Printed("%f", *static_cast<const float*>(v.pointer));
    case HookFloat: return Printed("%f", v.real);
    case HookVec3Ptr: return FormatVec3(*static_cast<const Vec3*>(v.pointer));
    case HookVec3: return FormatVec3(v.vec3);
    case HookVec4Ptr: return FormatVec4(*static_cast<const Vec4*>(v.pointer));
    case HookVec4: return FormatVec4(v.vec4);
    default: return "erm... oops?  bad type for hook: " + hook.name;
    }
}

std::vector<std::string> ConsoleHooks::ShownLines() {
    // Held for the whole walk, so RemoveTo and Close wait until the listed pointers have been
    // read; a publisher may destroy its target once RemoveTo has returned.
    ScopedLock lock(HooksLock());
    std::vector<std::string> lines;
    for (const Hook& hook : hooks)
        if (hook.shown) lines.push_back(hook.name + ": " + ValueText(hook));
    return lines;
}
