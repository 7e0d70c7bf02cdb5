#pragma once

#include <cstddef>
#include <filesystem>
#include <system_error>
#include <thread>

// The threads of the process that the kernel still lists: a joined thread is listed until the
// kernel has finished ending it, a moment after the join returns (longer on a loaded machine).
inline std::size_t ListedThreads() {
    std::error_code error;
    std::size_t count = 0;
    for (std::filesystem::directory_iterator task("/proc/self/task", error), end; !error && task != end;
         task.increment(error)) {
        ++count;
    }
    return count;
}

// Returns once the kernel lists no more threads than COUNT, so that every thread an input started
// and joined has ended for good. The leak check after an input stops every listed thread, and one
// still ending cannot be stopped: the check would give up on it and end the run.
inline void AwaitEndedThreads(std::size_t count) {
    while (ListedThreads() > count) {
        std::this_thread::yield();
    }
}
