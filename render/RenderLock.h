#pragma once

#include "core/CriticalSection.h"

// The one lock around the render device: device creation and release, and every resource creation,
// lock, unlock and release. Re-entrant; taken through ScopedLock. Lives from before the program's
// entry until after the device's release at exit.
extern CriticalSection RenderLock;
