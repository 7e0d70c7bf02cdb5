#pragma once

#include "core/DebugPaneState.h"

#include <atomic>
#include <string>

// The console's run-time switches, read from any thread every frame. While the console does not
// exist every switch reads as its default; the console makes them live when it is made (each at
// its default) and its commands change them.
namespace ConsoleSwitches {

// The switch's value, or its default while the switches are not live.
bool IsOn(DebugPaneState state);
void Set(DebugPaneState state, bool on);
// Going live sets every switch to its default first; going back makes reads give the defaults.
void SetLive(bool live);
// The switch whose name ("time", "debugcam", ...) equals the given one ignoring case; null when
// there is none.
std::atomic<unsigned char>* Find(const std::string& name);

}  // namespace ConsoleSwitches
