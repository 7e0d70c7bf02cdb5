/*
 * Checks how the two particle pools lend index ranges to effects and take them back. Each test
 * acquires empty pools, allocates for up to four owners, and compares the lent ranges, and often
 * the indices behind the returned pointers, with worked numbers. Requests fill the lowest gaps
 * first, then continue after the last range, and one that does not fit changes nothing. Under
 * AddressSanitizer the last test also checks that released particles cannot be read.
 */
#include "scene/ParticlePools.h"
#include "core/PoisonedMemory.h"
#include "scene/Effect.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Span = std::pair<int, int>;  // first, end

class ParticlePools : public ::testing::Test {
protected:
    // Acquire and release are paired around each test, so no range lent in one test is seen by the
    // next.
    void SetUp() override { AcquireParticlePools(); }
    void TearDown() override { ReleaseParticlePools(); }

    std::vector<Span> Ranges(int pool) const {
        std::vector<Span> spans;
        for (const ParticleRange& range : ParticlePoolRanges(pool)) spans.push_back({range.first, range.end});
        return spans;
    }
    // The pool indices of the particles, by address.
    static std::vector<int> Indices(int pool, const std::vector<Particle*>& particles) {
        std::vector<int> indices;
        for (const Particle* particle : particles) {
            // The particle must come from this pool, as only finding its address ends the search.
            int index = 0;
            while (ParticlePoolElement(pool, index) != particle) ++index;
            indices.push_back(index);
        }
        return indices;
    }

    // These serve as owners: the pool calls get their addresses, which say whose ranges to
    // release.
    Effect a, b, c, d;
};

// Counts from first up to but not including end, like the ranges of the pools.
std::vector<int> IndexRun(int first, int end) {
    std::vector<int> indices;
    for (int i = first; i < end; ++i) indices.push_back(i);
    return indices;
}

TEST_F(ParticlePools, AReleasedGapIsFilledFirstAndTheRestTakenAfterTheLastRange) {
    std::vector<Particle*> out;
    for (const Effect* owner : {&a, &b, &c}) ASSERT_TRUE(ParticlePoolAllocate(owner, 1, out, 40));
    ParticlePoolRelease(&b, 1);
    EXPECT_EQ(Ranges(1), (std::vector<Span>{{0, 40}, {80, 120}}));

    std::vector<Particle*> taken;
    // The owners held 0 to 40, 40 to 80 and 80 to 120. Of the 50 wanted, 40 fill the gap b left
    // and 10 follow at 120, so d ends up with two ranges. Touching ranges stay separate entries.
    ASSERT_TRUE(ParticlePoolAllocate(&d, 1, taken, 50));
    std::vector<int> expected = IndexRun(40, 80);
    for (int i : IndexRun(120, 130)) expected.push_back(i);
    EXPECT_EQ(Indices(1, taken), expected);
    EXPECT_EQ(Ranges(1), (std::vector<Span>{{0, 40}, {40, 80}, {80, 120}, {120, 130}}));
}

TEST_F(ParticlePools, LowestGapsAreFilledFirstAcrossSeveralGaps) {
    std::vector<Particle*> out;
    for (const Effect* owner : {&a, &b, &c, &d}) ASSERT_TRUE(ParticlePoolAllocate(owner, 0, out, 10));
    // The higher gap is released first, so an allocator that reused gaps in order of release would
    // fail.
    ParticlePoolRelease(&c, 0);
    ParticlePoolRelease(&a, 0);
    std::vector<Particle*> taken;
    // 15 particles take the whole gap 0 to 10 and five of 20 to 30; 25 to 30 stays free.
    ASSERT_TRUE(ParticlePoolAllocate(&a, 0, taken, 15));
    std::vector<int> expected = IndexRun(0, 10);
    for (int i : IndexRun(20, 25)) expected.push_back(i);
    EXPECT_EQ(Indices(0, taken), expected);
    EXPECT_EQ(Ranges(0), (std::vector<Span>{{0, 10}, {10, 20}, {20, 25}, {30, 40}}));
}

TEST_F(ParticlePools, ARequestPastTheEndTakesNothing) {
    std::vector<Particle*> out;
    ASSERT_TRUE(ParticlePoolAllocate(&a, 1, out, 100));
    ASSERT_TRUE(ParticlePoolAllocate(&b, 1, out, 100));
    ParticlePoolRelease(&a, 1);
    const std::vector<Span> before = Ranges(1);

    std::vector<Particle*> refused;
    // Free are the 100 that a gave back and ParticlePoolSize - 200 after b, together
    // ParticlePoolSize - 100. The request is one more, and must not leave the gap half taken.
    EXPECT_FALSE(ParticlePoolAllocate(&c, 1, refused, ParticlePoolSize - 99));
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(Ranges(1), before);

    // Exactly the room that is left fits.
    EXPECT_TRUE(ParticlePoolAllocate(&c, 1, refused, ParticlePoolSize - 100));
    EXPECT_EQ(refused.size(), static_cast<std::size_t>(ParticlePoolSize - 100));
}

TEST_F(ParticlePools, ReleaseTakesEveryRangeOfTheOwnerAndKeepsTheOthersInOrder) {
    std::vector<Particle*> out;
    ASSERT_TRUE(ParticlePoolAllocate(&a, 0, out, 5));
    ASSERT_TRUE(ParticlePoolAllocate(&b, 0, out, 5));
    // The second range for a lies at 10 to 15, beyond b, so the release has to look past the first
    // match.
    ASSERT_TRUE(ParticlePoolAllocate(&a, 0, out, 5));
    ASSERT_TRUE(ParticlePoolAllocate(&c, 0, out, 5));
    ParticlePoolRelease(&a, 0);
    EXPECT_EQ(Ranges(0), (std::vector<Span>{{5, 10}, {15, 20}}));
    // The other pool is untouched by either.
    EXPECT_TRUE(Ranges(1).empty());
}

TEST_F(ParticlePools, PoolOneLendsSpinningParticles) {
    std::vector<Particle*> out;
    ASSERT_TRUE(ParticlePoolAllocate(&a, 1, out, 1));
    out.front()->SetRotation(0.5f);
    out.front()->SetScale(2.0f);
    EXPECT_EQ(out.front()->GetRotation(), 0.5f);
    EXPECT_EQ(out.front()->GetScale(), 2.0f);

    ASSERT_TRUE(ParticlePoolAllocate(&a, 0, out, 1));
    out.back()->SetScale(2.0f);
    // A particle of pool 0 ignores the scale it is given and keeps reporting 1.
    EXPECT_EQ(out.back()->GetScale(), 1.0f);
}

using ParticlePoolsDeathTest = ParticlePools;

TEST_F(ParticlePoolsDeathTest, AReleasedParticleIsReportedWhenStillReadAndUsableOnceLentAgain) {
#ifdef KEXO_POISON_FREE_BLOCKS
    for (int pool : {0, 1}) {
        std::vector<Particle*> released;
        std::vector<Particle*> neighbour;
        ASSERT_TRUE(ParticlePoolAllocate(&a, pool, released, 3));
        ASSERT_TRUE(ParticlePoolAllocate(&b, pool, neighbour, 1));
        ParticlePoolRelease(&a, pool);
        // The neighbour directly after the released range stays writable, so the poison has to end
        // exactly at the range's edge.
        neighbour.front()->life = 1.0f;
        for (const Particle* particle : {released.front(), released.back()}) {
            // The volatile read cannot be optimised away. EXPECT_DEATH runs it in a child process,
            // so the test goes on afterwards.
            EXPECT_DEATH(static_cast<void>(*static_cast<const volatile float*>(&particle->life)), "use-after-poison")
                << "pool " << pool;
        }
        std::vector<Particle*> again;
        ASSERT_TRUE(ParticlePoolAllocate(&c, pool, again, 3));
        // The lowest gap is filled first, so c gets the very same addresses, and using them must
        // no longer be reported.
        EXPECT_EQ(again, released);
        for (Particle* particle : again) particle->Kill();
        ParticlePoolRelease(&b, pool);
        ParticlePoolRelease(&c, pool);
    }
#else
    GTEST_SKIP() << "released particles are watched under AddressSanitizer only";
#endif
}

}  // namespace
