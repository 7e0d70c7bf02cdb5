#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// Thread priorities as the Windows scheduler numbers them; the host stand-in ignores them.
constexpr int ThreadPriorityNormal = 0;
constexpr int ThreadPriorityAboveNormal = 1;

// A named worker that runs procedure(thread, data) once. The worker is created suspended and then
// resumed, so the object is complete before the procedure runs. Procedures loop through work,
// SleepUnlessStopped and a test of StopRequested; the destructor asks them to stop, which cuts their
// sleep short, and waits for them to return, without giving up.
class Thread {
public:
    using Procedure = void (*)(Thread& thread, void* data);

    Thread(Procedure procedure, std::string name, void* data);
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void Suspend();
    void Resume();
    void SetPriority(int priority);

    bool StopRequested() const { return stopRequested.load(std::memory_order_acquire) != 0; }
    // Sleeps for the milliseconds, or less once a stop is requested.
    void SleepUnlessStopped(uint32_t milliseconds);
    // True when no worker runs: creation failed, or the procedure has returned.
    bool HasEnded() const { return !running.load(std::memory_order_acquire); }
    const std::string& GetName() const { return name; }

private:
    static void RunWorker(void* self);

    void* handle = nullptr;      // platform thread; owned here, released by the destructor
    void* stopSignal = nullptr;  // raised with the stop request; owned here
    std::atomic<int> stopRequested{0};
    std::atomic<bool> running{false};
    Procedure procedure;
    void* data;
    std::string name;
};
