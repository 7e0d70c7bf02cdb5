#include "core/Random.h"
#include "physics/PhysicsSystem.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The game seeds its random numbers from the clock when it starts. Every test starts from this seed
// instead, so that whatever it draws (tree shapes, bot choices, model identifiers, sounds) is the
// same on every run, alone or among the others. A test that needs other draws seeds them itself.
constexpr unsigned kTestSeed = 1;

// The physics ends a frame's stages early when the wall clock says its budget is spent, so on a
// busy machine a world would play differently from run to run. Every world of a test reads this
// clock, which stands still, so every frame runs all its stages; a test of the budget gives its
// world a clock of its own.
uint32_t StoppedClock() { return 0; }

class StartEachTestAlike : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        SeedGameRandom(kTestSeed);
        PhysicsSystem::programClock = StoppedClock;
    }
};

// Registered before the test program's main runs; GoogleTest owns the listener from then on.
const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new StartEachTestAlike);
    return true;
}();

}  // namespace
