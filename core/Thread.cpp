#include "core/Thread.h"

#include "core/Clock.h"
#include "core/ThreadPlatform.h"

#include <utility>

Thread::Thread(Procedure procedure, std::string name, void* data)
    : procedure(procedure), data(data), name(std::move(name)) {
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
    // The wait never gives up: a worker polls the flag every few tens of milliseconds.
    while (running.load(std::memory_order_acquire)) {
        stopRequested.store(1, std::memory_order_release);
        // A suspended worker has to run to see the flag.
        ThreadPlatform::Resume(handle);
        if (!running.load(std::memory_order_acquire)) break;
        SleepMilliseconds(25);
    }
    // The handle stays valid until here, so the resumes above never touch a closed handle.
    if (handle) ThreadPlatform::Release(handle);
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
