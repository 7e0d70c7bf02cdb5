#pragma once

// The kernel's thread operations behind Thread: Win32 threads on Windows, std::thread on the host.
#include <cstdint>

namespace ThreadPlatform {

using Entry = void (*)(void* argument);

// Starts a thread that runs entry(argument) once it is resumed; null on failure.
void* CreateSuspended(Entry entry, void* argument);
// Lowers the suspend count by one; returns the count left.
int Resume(void* handle);
void Suspend(void* handle);
void SetPriority(void* handle, int priority);
// Frees the handle of a thread whose entry has returned.
void Release(void* handle);

// A one-way signal a worker waits on between passes, so that a stop wakes it at once; null on failure.
void* CreateSignal();
void RaiseSignal(void* signal);
// Returns once the signal is raised or the milliseconds have passed.
void WaitSignal(void* signal, uint32_t milliseconds);
void ReleaseSignal(void* signal);

}  // namespace ThreadPlatform
