#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "render/BufferBinding.h"
#include "render/CallbackList.h"
#include "render/VertexBuffer.h"

// Worker threads change what the main thread walks or reads. Each outcome is fixed whatever the
// interleaving; ThreadSanitizer runs find the races that a lucky interleaving hides.
namespace {

std::atomic<int> permanentCalls{0};
void Permanent() { ++permanentCalls; }
void Transient0() {}
void Transient1() {}
void Transient2() {}
void Transient3() {}

constexpr int Rounds = 2000;

TEST(RenderThreads, CallbackListsChangeWhileTheMainThreadCallsThem) {
    const DeviceCallback transients[] = {Transient0, Transient1, Transient2, Transient3};
    CallbackList list;
    list.AddFront(Permanent);
    permanentCalls = 0;
    std::atomic<int> running{0};
    std::vector<std::thread> workers;
    for (DeviceCallback transient : transients) {
        ++running;
        workers.emplace_back([&list, &running, transient] {
            for (int i = 0; i < Rounds; ++i) {
                list.AddFront(transient);
                list.RemoveFirst(transient);
            }
            --running;
        });
    }
    int walks = 0;
    while (running > 0 || walks == 0) {
        list.CallAll();
        ++walks;
    }
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(permanentCalls, walks);
    list.RemoveFirst(Permanent);
    EXPECT_TRUE(list.IsEmpty());
}

// The main thread binds one buffer, then another, while a worker releases the first: the release
// must never forget the second.
TEST(RenderThreads, AReleasedBufferIsForgottenOnlyWhileItIsTheBoundOne) {
    VertexBufferRecord released{}, drawn{};
    std::atomic<bool> done{false};
    std::thread worker([&released, &done] {
        while (!done) Graphics::ForgetVertexBuffer(&released);
    });
    int lost = 0;
    for (int i = 0; i < Rounds * 10; ++i) {
        Graphics::RememberVertexBuffer(&released);
        Graphics::RememberVertexBuffer(&drawn);
        lost += Graphics::BoundVertexBuffer() != &drawn;
    }
    done = true;
    worker.join();
    EXPECT_EQ(lost, 0);
    EXPECT_FALSE(Graphics::ForgetVertexBuffer(&released));
    EXPECT_TRUE(Graphics::ForgetVertexBuffer(&drawn));
}

}  // namespace
