/*
 * Runs threads and one-shot signals on Win32 handles passed around as void pointers.
 * CreateSuspended sends the entry and its argument to ThreadEntry in a heap record, Resume lets
 * the thread go, and Release waits for it to end before closing the handle.
 */
#include "core/ThreadPlatform.h"

#include <windows.h>

namespace {

struct StartRecord {
    ThreadPlatform::Entry entry;
    void* argument;
};

DWORD WINAPI ThreadEntry(void* parameter) {
    StartRecord* record = static_cast<StartRecord*>(parameter);
    record->entry(record->argument);
    delete record;
    return 0;
}

}  // namespace

namespace ThreadPlatform {

// Once creation succeeds the thread owns the record and frees it after the entry returns; on
// failure it is freed here and null is returned.
void* CreateSuspended(Entry entry, void* argument) {
    StartRecord* record = new StartRecord{entry, argument};
    HANDLE handle = CreateThread(nullptr, 0, &ThreadEntry, record, CREATE_SUSPENDED, nullptr);
    if (!handle) delete record;
    return handle;
}

// ResumeThread returns the count before the call, so 1 becomes 0, meaning running; failure also
// gives 0.
int Resume(void* handle) {
    const DWORD before = ResumeThread(static_cast<HANDLE>(handle));
    return before == static_cast<DWORD>(-1) || before == 0 ? 0 : static_cast<int>(before - 1);
}

void Suspend(void* handle) { SuspendThread(static_cast<HANDLE>(handle)); }

void SetPriority(void* handle, int priority) { SetThreadPriority(static_cast<HANDLE>(handle), priority); }

void Release(void* handle) {
    WaitForSingleObject(static_cast<HANDLE>(handle), INFINITE);
    CloseHandle(static_cast<HANDLE>(handle));
}

// Manual reset, initially unset: once raised it stays raised, so later waits return at once.
void* CreateSignal() { return CreateEventW(nullptr, TRUE, FALSE, nullptr); }

void RaiseSignal(void* signal) { SetEvent(static_cast<HANDLE>(signal)); }

void WaitSignal(void* signal, uint32_t milliseconds) { WaitForSingleObject(static_cast<HANDLE>(signal), milliseconds); }

void ReleaseSignal(void* signal) { CloseHandle(static_cast<HANDLE>(signal)); }

}  // namespace ThreadPlatform
