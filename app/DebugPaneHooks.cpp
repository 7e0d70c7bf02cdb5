/*
 * Keeps the list of named hooks and turns their values into text. The typed setters pack a value
 * or an address into the Hook::Value union and pass it to SetHook, which updates or adds the
 * entry. ShownHookLines later reads the list for drawing, with HookValueText choosing the union
 * member by the stored type. Type and member must therefore agree in every setter. The methods
 * that touch the list hold the console's lock.
 */
#include "app/DebugPane.h"
#include "app/DebugPaneLock.h"
#include "core/ScopedLock.h"

#include <algorithm>
#include <cstdio>

namespace {

// Relies on the pointer kinds having the even numbers from HookBoolPtr to HookVec4Ptr; a new hook
// type must keep to that.
bool IsPointerType(int type) { return type % 2 == 0 && type >= HookBoolPtr && type <= HookVec4Ptr; }

std::string Printed(const char* format, double value) {
    // The longest float printed with "%f" has a sign, 39 digits, a point and 6 decimals, 47
    // characters, so it fits; anything longer would be cut, not overrun.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string PrintedInt(int value) {
    // The longest int, -2147483648, takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    return text;
}

std::string BoolText(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string FormatVec3(Vec3 v) {
    return "(" + Printed("%f", v.x) + ", " + Printed("%f", v.y) + ", " + Printed("%f", v.z) + ")";
}

std::string FormatVec4(Vec4 v) {
    return "(" + Printed("%f", v.x) + ", " + Printed("%f", v.y) + ", " + Printed("%f", v.z) + ", " +
           Printed("%f", v.w) + ")";
}

void DebugPane::SetHook(const std::string& name, int type, Hook::Value value) {
    ScopedLock lock(DebugPaneLock());
    if (!instance) return;
    std::vector<Hook>& hooks = instance->hooks;
    const auto found = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.name == name; });
    if (found != hooks.end()) {
        // A known name may change its type as well as its value. Its shown flag is left alone, so
        // republishing does not hide a hook; new ones start hidden.
        found->type = type;
        found->value = value;
    } else {
        hooks.push_back({name, type, false, value});
    }
}

namespace {
// A hook value holding one member of the union.
template <class T>
Hook::Value Holding(T Hook::Value::*member, T value) {
    Hook::Value held{};
    held.*member = value;
    return held;
}

Hook::Value Pointing(const void* pointer) { return Holding(&Hook::Value::pointer, pointer); }
}  // namespace

// The pointer setters store the address, and the value is read afresh each time the text is made.
// The target must stay alive until RemoveHooksTo is called for it or the hook is set again.
void DebugPane::SetHookBoolPtr(const std::string& name, const bool* value) {
    SetHook(name, HookBoolPtr, Pointing(value));
}
// The setters without Ptr store a copy, which stays the same until the next call.
void DebugPane::SetHookBool(const std::string& name, bool value) {
    SetHook(name, HookBool, Holding(&Hook::Value::boolean, value));
}
void DebugPane::SetHookIntPtr(const std::string& name, const int* value) { SetHook(name, HookIntPtr, Pointing(value)); }
void DebugPane::SetHookInt(const std::string& name, int value) {
    SetHook(name, HookInt, Holding(&Hook::Value::integer, value));
}
void DebugPane::SetHookFloatPtr(const std::string& name, const float* value) {
    SetHook(name, HookFloatPtr, Pointing(value));
}
void DebugPane::SetHookFloat(const std::string& name, float value) {
    SetHook(name, HookFloat, Holding(&Hook::Value::real, value));
}
void DebugPane::SetHookVec3Ptr(const std::string& name, const Vec3* value) {
    SetHook(name, HookVec3Ptr, Pointing(value));
}
void DebugPane::SetHookVec3(const std::string& name, Vec3 value) {
    SetHook(name, HookVec3, Holding(&Hook::Value::vec3, value));
}
void DebugPane::SetHookVec4Ptr(const std::string& name, const Vec4* value) {
    SetHook(name, HookVec4Ptr, Pointing(value));
}
void DebugPane::SetHookVec4(const std::string& name, Vec4 value) {
    SetHook(name, HookVec4, Holding(&Hook::Value::vec4, value));
}

void DebugPane::RemoveHooksTo(const void* target) {
    ScopedLock lock(DebugPaneLock());
    if (!instance) return;
    std::vector<Hook>& hooks = instance->hooks;
    // The type is tested first because the pointer member means something only for pointer hooks;
    // an integer's bits could otherwise match by chance.
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(),
                               [&](const Hook& h) { return IsPointerType(h.type) && h.value.pointer == target; }),
                hooks.end());
}

void DebugPane::SetHookShown(const std::string& name, bool shown) {
    ScopedLock lock(DebugPaneLock());
    // SetHook never adds a name twice, so the first match is the only one.
    for (Hook& hook : hooks) {
        if (hook.name == name) {
            hook.shown = shown;
            return;
        }
    }
    // AddLine takes the console's lock again on this thread, so the lock must allow nested entry.
    AddLine("Hook name not found: " + name, ConsoleColour::Error);
}

std::string DebugPane::HookNames() {
    ScopedLock lock(DebugPaneLock());
    std::string names;
    for (const Hook& hook : hooks) names += (names.empty() ? "" : ", ") + hook.name;
    return names;
}

std::string DebugPane::HookValueText(const Hook& hook) {
    ScopedLock lock(DebugPaneLock());
    // A null target gives this text instead of being read.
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

std::vector<std::string> DebugPane::ShownHookLines() {
    // Held over the whole walk so that no hook is added or removed during it; HookValueText enters
    // it again for each shown hook. A float hook "speed" of 1.5 gives "speed: 1.500000".
    ScopedLock lock(DebugPaneLock());
    std::vector<std::string> lines;
    for (const Hook& hook : hooks)
        if (hook.shown) lines.push_back(hook.name + ": " + HookValueText(hook));
    return lines;
}
