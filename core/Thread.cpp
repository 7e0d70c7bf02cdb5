/*
 * Runs a procedure on a platform thread and stops it cooperatively. The constructor prepares the
 * signal and the running flag before the worker can start; the destructor raises the stop, gets a
 * suspended worker moving and then frees the handle and the signal.
 */
#include "core/Thread.h"

#include "core/Clock.h"
#include "core/ThreadPlatform.h"

#include <utility>

Thread::Thread(Procedure procedure, std::string name, void* data)
    : procedure(procedure), data(data), name(std::move(name)) {
    stopSignal = ThreadPlatform::CreateSignal();
    // Set before the worker exists; set later, it could overwrite the false stored by a procedure
    // that returned quickly.
    running.store(true, std::memory_order_release);
    handle = ThreadPlatform::CreateSuspended(&Thread::RunWorker, this);
    if (!handle) {
        running.store(false, std::memory_order_release);
        return;
    }
    ThreadPlatform::Resume(handle);
}

void Thread::RunWorker(void* self) {
    Thread& thread = *static_cast<Thread*>(self);
    thread.procedure(thread, thread.data);
    thread.running.store(false, std::memory_order_release);
}

Thread::~Thread() {
    // The flag goes first, so that a worker woken by the signal finds the stop request.
    stopRequested.store(1, std::memory_order_release);
    if (stopSignal) ThreadPlatform::RaiseSignal(stopSignal);
    if (handle) {
        // A suspended worker has to run to see the flag.
        while (ThreadPlatform::Resume(handle) > 0) {}
        ThreadPlatform::Release(handle);
    }
    // Freed after the thread, which may still wait on it until its procedure returns.
    if (stopSignal) ThreadPlatform::ReleaseSignal(stopSignal);
}

void Thread::SleepUnlessStopped(uint32_t milliseconds) {
    // Without a signal the sleep runs its full length, and a stop is noticed only afterwards.
    if (stopSignal)
        ThreadPlatform::WaitSignal(stopSignal, milliseconds);
    else
        SleepMilliseconds(milliseconds);
}

void Thread::Suspend() {
    if (handle) ThreadPlatform::Suspend(handle);
}

void Thread::Resume() {
    if (handle) ThreadPlatform::Resume(handle);
}

void Thread::SetPriority(int priority) {
    if (handle) ThreadPlatform::SetPriority(handle, priority);
}
