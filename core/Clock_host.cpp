/*
 * Answers the clock calls from the standard library's steady clock, which never runs backwards, so
 * a change of the system time does not upset measured intervals.
 */
#include "core/Clock.h"

#include <chrono>
#include <thread>

using HostClock = std::chrono::steady_clock;

int64_t PerformanceCounter() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(HostClock::now().time_since_epoch()).count();
}

// Matches the nanosecond ticks PerformanceCounter returns; the two must change together.
int64_t PerformanceFrequency() { return 1000000000; }

uint32_t MillisecondTime() {
    const auto now = HostClock::now().time_since_epoch();
    // Keeps the low 32 bits, so the value wraps to 0 after about 49.7 days.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SleepMilliseconds(uint32_t milliseconds) {
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
