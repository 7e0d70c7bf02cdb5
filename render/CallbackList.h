#pragma once

#include <list>

// A function the device calls back without arguments or result.
using DeviceCallback = void (*)();

// An ordered list of device callbacks: added at the front, so they run newest first.
class CallbackList {
public:
    void AddFront(DeviceCallback callback);
    // Removes the first entry holding the callback; nothing when absent.
    void RemoveFirst(DeviceCallback callback);
    // Calls every entry front to back. Entries added or removed by a callback take effect from the
    // next call on.
    void CallAll() const;
    // Empties the list without calling anything.
    void Clear() { callbacks.clear(); }
    bool IsEmpty() const { return callbacks.empty(); }

private:
    std::list<DeviceCallback> callbacks;
};
