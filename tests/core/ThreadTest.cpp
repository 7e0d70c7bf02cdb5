/*
 * Exercises worker threads, the scoped lock and CPU identification. The thread tests pass a shared
 * state object to a worker function, wait on its atomic counter until the worker is known to be
 * running, then let the Thread go out of scope and read what the worker left behind. That state
 * has to be declared before the Thread so that it outlives it. The lock test uses the same pattern
 * with a counter raised inside the critical section, while the CPU test feeds made-up register
 * values to the decoder before querying the real machine.
 */
#include "core/Thread.h"
#include "core/Clock.h"
#include "core/CpuInfo.h"
#include "core/ScopedLock.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

struct WorkerState {
    std::atomic<int> passes{0};
    std::atomic<bool> sawStop{false};
};

// Sets sawStop after the loop, so a true value proves the worker left by noticing the stop request
// and was not cut off midway.
void LoopUntilStopped(Thread& thread, void* data) {
    WorkerState& state = *static_cast<WorkerState*>(data);
    while (!thread.StopRequested()) {
        ++state.passes;
        SleepMilliseconds(1);
    }
    state.sawStop = true;
}

constexpr uint32_t kAnHour = 60 * 60 * 1000;

void SleepLongBetweenPasses(Thread& thread, void* data) {
    WorkerState& state = *static_cast<WorkerState*>(data);
    while (!thread.StopRequested()) {
        ++state.passes;
        // Must return early on a stop request; the loop condition then ends the worker without
        // another pass.
        thread.SleepUnlessStopped(kAnHour);
    }
    state.sawStop = true;
}

void ReturnAtOnce(Thread&, void* data) { ++static_cast<WorkerState*>(data)->passes; }

// Waits however long the machine takes: a worker that never gets there ends the test by its time-out.
bool WaitFor(const std::atomic<int>& value, int atLeast) {
    while (value.load() < atLeast) SleepMilliseconds(1);
    return true;
}

}  // namespace

TEST(Thread, DestructorStopsAndWaitsForTheWorker) {
    WorkerState state;
    {
        Thread thread(&LoopUntilStopped, "worker", &state);
        EXPECT_EQ(thread.GetName(), "worker");
        ASSERT_TRUE(WaitFor(state.passes, 3));
        EXPECT_FALSE(thread.HasEnded());
    }
    EXPECT_TRUE(state.sawStop);
}

// A stop that waited out the worker's sleep would hold the test until its time-out.
TEST(Thread, DestructorCutsTheWorkersSleepShort) {
    WorkerState state;
    {
        Thread thread(&SleepLongBetweenPasses, "sleeper", &state);
        ASSERT_TRUE(WaitFor(state.passes, 1));
    }
    EXPECT_TRUE(state.sawStop);
    // Exactly one pass: the worker was still in its first sleep when the stop came, and did not go
    // round again.
    EXPECT_EQ(1, state.passes.load());
}

TEST(Thread, WorkerThatFinishedIsDestroyed) {
    WorkerState state;
    Thread* thread = new Thread(&ReturnAtOnce, "quick", &state);
    // The count rises before the worker function has returned, so the end of the thread is awaited
    // separately below. The delete then meets a thread that has already finished.
    ASSERT_TRUE(WaitFor(state.passes, 1));
    while (!thread->HasEnded()) SleepMilliseconds(1);
    delete thread;
    EXPECT_EQ(1, state.passes.load());
}

TEST(Thread, SuspendedWorkerIsResumedToSeeTheStopFlag) {
    WorkerState state;
    {
        Thread thread(&LoopUntilStopped, "suspended", &state);
        ASSERT_TRUE(WaitFor(state.passes, 1));
        thread.Suspend();
        // A frozen worker cannot read the stop flag, so the destructor has to undo both
        // suspensions before it waits; a single resume would leave it waiting forever.
        thread.Suspend();  // each suspension needs its own resume
        thread.SetPriority(ThreadPriorityAboveNormal);
    }
    EXPECT_TRUE(state.sawStop);
}

struct LockProbe {
    CriticalSection* section;
    std::atomic<int> entered{0};
};

void EnterOnce(Thread&, void* data) {
    LockProbe& probe = *static_cast<LockProbe*>(data);
    ScopedLock lock(*probe.section);
    ++probe.entered;
}

TEST(ScopedLock, HoldsTheSectionOnlyWhileEntered) {
    CriticalSection section;
    LockProbe probe{&section};
    // With false the lock is tied to the section but does not enter it, so the probe thread gets
    // through.
    ScopedLock lock(section, false);
    {
        Thread other(&EnterOnce, "probe", &probe);
        EXPECT_TRUE(WaitFor(probe.entered, 1)) << "a lock made with enter = false must hold nothing";
    }

    lock.Enter();
    lock.Enter();  // a second Enter through the same lock is not a second hold
    {
        ScopedLock nested(section);  // re-entrant on the owning thread
        EXPECT_TRUE(nested.IsEntered());
    }
    // Declared last and so destroyed first, while the section and probe it uses still exist.
    Thread blocked(&EnterOnce, "blocked", &probe);
    SleepMilliseconds(30);
    EXPECT_EQ(probe.entered.load(), 1) << "another thread got in while the section was held";
    // One Leave has to undo both Enters above, or the blocked thread would never raise the count
    // to 2.
    lock.Leave();
    EXPECT_TRUE(WaitFor(probe.entered, 2));
    EXPECT_FALSE(lock.IsEntered());
}

TEST(CpuInfo, DecodesTheIdentificationLeaves) {
    // The fields follow the order EAX, EBX, ECX, EDX, but the vendor text is read from EBX, EDX,
    // ECX. Each register holds four characters, lowest byte first: 0x756E6547 is "Genu". The
    // leading 1 is the highest leaf available.
    const CpuidLeaf vendorLeaf{1, 0x756E6547, 0x6C65746E, 0x49656E69};  // "GenuineIntel"
    const uint32_t mmx = 1u << 23, sse = 1u << 25, sse2 = 1u << 26;
    struct Row {
        // Bits 16 to 23 of the second value carry the logical processor count, so 8u << 16 decodes
        // to 8; the feature bits sit in the fourth.
        CpuidLeaf leaf1;
        bool mmx, sse, sse2;
        uint32_t logical;
    } rows[] = {
        {{0, 8u << 16, 0, mmx | sse | sse2}, true, true, true, 8},
        {{0, 0, 0, sse | sse2}, false, false, false, 1},  // no MMX hides SSE and SSE2; 0 becomes 1
        {{0, 2u << 16, 0, mmx | sse2}, true, false, false, 2},
    };
    for (const Row& row : rows) {
        const CpuInfo info = DecodeCpuInfo(true, vendorLeaf, row.leaf1);
        EXPECT_STREQ(info.vendor, "GenuineIntel");
        EXPECT_EQ(info.mmx, row.mmx);
        EXPECT_EQ(info.sse, row.sse);
        EXPECT_EQ(info.sse2, row.sse2);
        EXPECT_EQ(info.logicalProcessors, row.logical);
    }

    // With false the leaves are ignored, although the ones passed are valid. The vendor is then
    // lower-case "unknown", unlike the "Unknown" expected below for an empty leaf 0.
    const CpuInfo missing = DecodeCpuInfo(false, vendorLeaf, rows[0].leaf1);
    EXPECT_STREQ(missing.vendor, "unknown");
    EXPECT_FALSE(missing.mmx);
    EXPECT_EQ(missing.logicalProcessors, 1u);

    const CpuInfo noVendor = DecodeCpuInfo(true, CpuidLeaf{0, 0, 0, 0}, rows[0].leaf1);
    EXPECT_STREQ(noVendor.vendor, "Unknown");
    EXPECT_FALSE(noVendor.mmx) << "leaf 1 must not be read when leaf 0 reports no higher leaf";

    CpuInfo measured{};
    EXPECT_TRUE(GetCpuInfo(measured));
    EXPECT_GE(measured.logicalProcessors, 1u);
}
