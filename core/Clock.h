#pragma once

#include <cstdint>

// The kernel's clocks and sleep, the same on both builds: the performance counter for frame times,
// the millisecond timer for budgets and seeds.
int64_t PerformanceCounter();
int64_t PerformanceFrequency();
uint32_t MillisecondTime();
void SleepMilliseconds(uint32_t milliseconds);
