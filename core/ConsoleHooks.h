#pragma once

#include "core/Hook.h"

#include <string>
#include <vector>

// The watched values ("hooks") that subsystems publish by name, from any thread, and the console
// shows. They are kept only while the console is open for them (between Open and Close); before
// and after, the setters do nothing. The hooks have a lock of their own that guards nothing else,
// so a thread may publish while holding its own locks.
namespace ConsoleHooks {

// Starts keeping hooks.
void Open();
// Drops every hook and stops keeping them.
void Close();

// A hook of exactly this name takes the new type and value and keeps its shown flag; else a
// hidden hook is appended. A pointer hook must be removed (RemoveTo) before what it points to goes
// away.
void Set(const std::string& name, int type, Hook::Value value);
void SetBoolPtr(const std::string& name, const bool* value);
void SetBool(const std::string& name, bool value);
void SetIntPtr(const std::string& name, const int* value);
void SetInt(const std::string& name, int value);
void SetFloatPtr(const std::string& name, const float* value);
void SetFloat(const std::string& name, float value);
void SetVec3Ptr(const std::string& name, const Vec3* value);
void SetVec3(const std::string& name, Vec3 value);
void SetVec4Ptr(const std::string& name, const Vec4* value);
void SetVec4(const std::string& name, Vec4 value);
// Removes every pointer hook that points to target.
void RemoveTo(const void* target);

// The first hook of exactly this name is shown or hidden; false when there is none.
bool SetShown(const std::string& name, bool shown);
// All hook names in order, joined by ", ".
std::string Names();
// The hook's value as shown: "true"/"false", "%i", "%f", "(x, y, z)"...; a pointer hook whose
// pointer is null gives "(CRASH trying to evaluate)".
std::string ValueText(const Hook& hook);
// "name: value" of every shown hook, in order.
std::vector<std::string> ShownLines();

}  // namespace ConsoleHooks
