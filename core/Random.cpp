/*
 * Keeps one generator state for all callers and advances it atomically, so concurrent calls each
 * take their own step of the sequence.
 */
#include "core/Random.h"

#include "core/Clock.h"

#include <atomic>
#include <cstdint>

namespace {

// The linear congruential step of the Windows C library, so seeds reproduce its sequences.
uint32_t NextState(uint32_t state) { return state * 214013u + 2531011u; }

std::atomic<uint32_t> g_state{1};

struct StartupSeed {
    StartupSeed() { SeedGameRandom(MillisecondTime()); }
} g_startupSeed;

}  // namespace

void SeedGameRandom(unsigned seed) { g_state.store(seed, std::memory_order_relaxed); }

int GameRandom() {
    uint32_t state = g_state.load(std::memory_order_relaxed);
    uint32_t next = NextState(state);
    // A failed exchange reloads state with the current value, so next must be recomputed before
    // retrying.
    while (!g_state.compare_exchange_weak(state, next, std::memory_order_relaxed)) {
        next = NextState(state);
    }
    // Bits 16 to 30 form the result: state 1 steps to 2745024, which yields 41.
    return static_cast<int>((next >> 16) & GameRandomMax);
}

float RandomFloat() { return static_cast<float>(GameRandom()) * (1.0f / 32767.0f); }
