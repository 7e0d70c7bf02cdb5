#include "core/ThreadPlatform.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// The host stand-in: a std::thread that waits at a gate until its suspend count drops to zero.
// Suspending only holds back a worker that has not yet started its entry; the host has no way to
// stop a running std::thread, and nothing in the game suspends a running worker.
namespace {

struct HostThread {
    std::mutex mutex;
    std::condition_variable gate;
    int suspendCount = 1;
    std::thread thread;
};

struct HostSignal {
    std::mutex mutex;
    std::condition_variable raised;
    bool isRaised = false;
};

}  // namespace

namespace ThreadPlatform {

void* CreateSuspended(Entry entry, void* argument) {
    HostThread* host = new HostThread();
    host->thread = std::thread([host, entry, argument] {
        {
            std::unique_lock<std::mutex> lock(host->mutex);
            host->gate.wait(lock, [host] { return host->suspendCount <= 0; });
        }
        entry(argument);
    });
    return host;
}

int Resume(void* handle) {
    HostThread* host = static_cast<HostThread*>(handle);
    std::lock_guard<std::mutex> lock(host->mutex);
    if (host->suspendCount > 0 && --host->suspendCount == 0) host->gate.notify_all();
    return host->suspendCount;
}

void Suspend(void* handle) {
    HostThread* host = static_cast<HostThread*>(handle);
    std::lock_guard<std::mutex> lock(host->mutex);
    ++host->suspendCount;
}

void SetPriority(void*, int) {}

void Release(void* handle) {
    HostThread* host = static_cast<HostThread*>(handle);
    host->thread.join();
    delete host;
}

void* CreateSignal() { return new HostSignal(); }

void RaiseSignal(void* signal) {
    HostSignal* host = static_cast<HostSignal*>(signal);
    std::lock_guard<std::mutex> lock(host->mutex);
    host->isRaised = true;
    host->raised.notify_all();
}

void WaitSignal(void* signal, uint32_t milliseconds) {
    HostSignal* host = static_cast<HostSignal*>(signal);
    std::unique_lock<std::mutex> lock(host->mutex);
    host->raised.wait_for(lock, std::chrono::milliseconds(milliseconds), [host] { return host->isRaised; });
}

void ReleaseSignal(void* signal) { delete static_cast<HostSignal*>(signal); }

}  // namespace ThreadPlatform
