/*
 * Answers the clock calls from the Windows performance counter, the multimedia timer and Sleep.
 */
#include "core/Clock.h"

#include <windows.h>
#include <mmsystem.h>

int64_t PerformanceCounter() {
    LARGE_INTEGER value;
    QueryPerformanceCounter(&value);
    return value.QuadPart;
}

int64_t PerformanceFrequency() {
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return value.QuadPart;
}

// Wraps to 0 about every 49.7 days, so intervals need unsigned subtraction.
uint32_t MillisecondTime() { return timeGetTime(); }

void SleepMilliseconds(uint32_t milliseconds) { Sleep(milliseconds); }
