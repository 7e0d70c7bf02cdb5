#pragma once

#include <list>

#include "core/CriticalSection.h"

// A function the device calls back without arguments or result.
using DeviceCallback = void (*)();

// An ordered list of device callbacks: added at the front, so they run newest first. Any thread may
// change the list while the main thread calls it: the list has a lock of its own, never held while
// a callback runs.
class CallbackList {
public:
    void AddFront(DeviceCallback callback);
    // Removes the first entry holding the callback; nothing when absent.
    void RemoveFirst(DeviceCallback callback);
    // Calls every entry front to back. Entries added or removed by a callback take effect from the
    // next call on.
    void CallAll() const;
    // Empties the list without calling anything.
    void Clear();
    bool IsEmpty() const;

private:
    mutable CriticalSection lock;
    std::list<DeviceCallback> callbacks;
};
