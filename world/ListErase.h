#pragma once

#include <algorithm>
#include <vector>

// Takes the first entry equal to item out of the list, keeping the order of the others; false when
// the list does not hold it.
template <typename T>
bool EraseFirst(std::vector<T*>& list, const T* item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) {
        return false;
    }
    list.erase(found);
    return true;
}

// Takes item out of the list of its owner and destroys it; an item the list does not hold is still
// destroyed.
template <typename T>
void EraseAndDelete(std::vector<T*>& list, T* item) {
    EraseFirst(list, item);
    delete item;
}
