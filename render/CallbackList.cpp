#include "render/CallbackList.h"

#include <algorithm>
#include <vector>

#include "core/ScopedLock.h"

void CallbackList::AddFront(DeviceCallback callback) {
    ScopedLock held(lock);
    callbacks.push_front(callback);
}

void CallbackList::RemoveFirst(DeviceCallback callback) {
    ScopedLock held(lock);
    const auto found = std::find(callbacks.begin(), callbacks.end(), callback);
    if (found != callbacks.end()) callbacks.erase(found);
}

void CallbackList::CallAll() const {
    // A callback may unregister itself or others (a resource released on device loss), and another
    // thread may change the list meanwhile: the walk runs over a snapshot, outside the lock.
    std::vector<DeviceCallback> snapshot;
    {
        ScopedLock held(lock);
        snapshot.assign(callbacks.begin(), callbacks.end());
    }
    for (DeviceCallback callback : snapshot) callback();
}

void CallbackList::Clear() {
    ScopedLock held(lock);
    callbacks.clear();
}

bool CallbackList::IsEmpty() const {
    ScopedLock held(lock);
    return callbacks.empty();
}
