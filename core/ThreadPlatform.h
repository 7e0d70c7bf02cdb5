#pragma once

// The kernel's thread operations behind Thread: Win32 threads on Windows, std::thread on the host.
namespace ThreadPlatform {

using Entry = void (*)(void* argument);

// Starts a thread that runs entry(argument) once it is resumed; null on failure.
void* CreateSuspended(Entry entry, void* argument);
void Resume(void* handle);
void Suspend(void* handle);
void SetPriority(void* handle, int priority);
// Frees the handle of a thread whose entry has returned.
void Release(void* handle);

}  // namespace ThreadPlatform
