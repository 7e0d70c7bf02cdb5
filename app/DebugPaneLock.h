#pragma once

#include "core/CriticalSection.h"

// Guards the console's existence, its log, history and input line, and the pool rebuilder it acts
// on. Never held while calling out of the console: the hooks have their own lock.
CriticalSection& DebugPaneLock();
