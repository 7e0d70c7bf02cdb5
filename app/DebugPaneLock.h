#pragma once

#include "core/CriticalSection.h"

// Guards the console's existence, its hooks and the command run; hooks are set from the sound
// thread as well as the main thread.
CriticalSection& DebugPaneLock();
