#pragma once

#include <chrono>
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
// still ending cannot be stopped: the check would give up on it and end the run. A thread that a
// library starts once and keeps (a driver's worker) stays listed: after ten seconds the wait ends,
// and the next input counts it among those it starts with.
inline void AwaitEndedThreads(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ListedThreads() > count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Held for the whole of an input that starts and joins threads of its own (every world starts its
// scene's visibility thread; a sound manager its mixer): the input returns only once they have ended.
// Made after the process's once-only set-up, whose driver threads stay.
class ThreadsEndedOnReturn {
public:
    ThreadsEndedOnReturn() : before(ListedThreads()) {}
    ~ThreadsEndedOnReturn() { AwaitEndedThreads(before); }
    ThreadsEndedOnReturn(const ThreadsEndedOnReturn&) = delete;
    ThreadsEndedOnReturn& operator=(const ThreadsEndedOnReturn&) = delete;

private:
    std::size_t before;
};
