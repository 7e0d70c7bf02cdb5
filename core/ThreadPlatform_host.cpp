#include "core/ThreadPlatform.h"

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

void Resume(void* handle) {
    HostThread* host = static_cast<HostThread*>(handle);
    std::lock_guard<std::mutex> lock(host->mutex);
    if (host->suspendCount > 0 && --host->suspendCount == 0) host->gate.notify_all();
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

}  // namespace ThreadPlatform
