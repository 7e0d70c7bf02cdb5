#include "core/Random.h"

#include <gtest/gtest.h>

namespace {

// The game seeds its random numbers from the clock when it starts. Every test starts from this seed
// instead, so that whatever it draws (tree shapes, bot choices, model identifiers, sounds) is the
// same on every run, alone or among the others. A test that needs other draws seeds them itself.
constexpr unsigned kTestSeed = 1;

class SeedEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { SeedGameRandom(kTestSeed); }
};

// Registered before the test program's main runs; GoogleTest owns the listener from then on.
const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new SeedEachTest);
    return true;
}();

}  // namespace
