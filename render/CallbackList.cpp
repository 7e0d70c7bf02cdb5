#include "render/CallbackList.h"

#include <algorithm>
#include <vector>

void CallbackList::AddFront(DeviceCallback callback) { callbacks.push_front(callback); }

void CallbackList::RemoveFirst(DeviceCallback callback) {
    const auto found = std::find(callbacks.begin(), callbacks.end(), callback);
    if (found != callbacks.end()) callbacks.erase(found);
}

void CallbackList::CallAll() const {
    // A callback may unregister itself or others (a resource released on device loss); the
    // snapshot keeps the walk valid.
    const std::vector<DeviceCallback> snapshot(callbacks.begin(), callbacks.end());
    for (DeviceCallback callback : snapshot) callback();
}
