/*
 * Lends particles from two fixed arrays and records each loan as an index range tagged with its
 * owner's address. Allocation walks the sorted ranges and fills the gaps between them, then the
 * space after the last; release drops the owner's ranges, which opens the gaps again. A count of
 * users decides when the arrays exist, and the lending calls fail or do nothing while they don't.
 * Memory that is not lent stays poisoned, so each change to the ranges goes with a matching poison
 * or unpoison.
 */
#include "scene/ParticlePools.h"

#include "core/PoisonedMemory.h"
#include "scene/SpinParticle.h"

#include <algorithm>
#include <memory>

namespace {

// Room set aside to avoid early reallocation, not a limit on the number of ranges.
constexpr int RangesReserved = 800;

// Particles poisoned one by one must not share a granule with their neighbours.
static_assert(sizeof(Particle) % PoisonGranule == 0 && sizeof(SpinParticle) % PoisonGranule == 0);

struct Pools {
    std::unique_ptr<Particle[]> plain{new Particle[ParticlePoolSize]};
    std::unique_ptr<SpinParticle[]> spinning{new SpinParticle[ParticlePoolSize]};
    std::vector<ParticleRange> ranges[2];

    Pools() {
        for (std::vector<ParticleRange>& list : ranges) list.reserve(RangesReserved);
        for (int pool = 0; pool < 2; ++pool) Poison(pool, 0, ParticlePoolSize);
    }
    // Runs before the member arrays are destroyed, so their elements and memory are accessible
    // again by then.
    ~Pools() {
        for (int pool = 0; pool < 2; ++pool) Unpoison(pool, 0, ParticlePoolSize);
    }
    Pools(const Pools&) = delete;
    Pools& operator=(const Pools&) = delete;

    // Particles of the pool given back, or lent out, from first to one before end.
    void Poison(int pool, int first, int end) const { PoisonFreeBlock(Element(pool, first), Bytes(pool, first, end)); }
    void Unpoison(int pool, int first, int end) const {
        UnpoisonUsedBlock(Element(pool, first), Bytes(pool, first, end));
    }
    // Indexes the array in its own type before converting to the base, because stepping through
    // spinning particles by the size of a plain one would land inside the wrong element.
    Particle* Element(int pool, int index) const {
        return pool == 0 ? &plain[index] : static_cast<Particle*>(&spinning[index]);
    }
    static std::size_t Bytes(int pool, int first, int end) {
        return (pool == 0 ? sizeof(Particle) : sizeof(SpinParticle)) * static_cast<std::size_t>(end - first);
    }
};

int g_poolUsers = 0;
std::unique_ptr<Pools> g_pools;

bool ValidPool(int pool) { return g_pools && (pool == 0 || pool == 1); }

}  // namespace

void AcquireParticlePools() {
    if (g_poolUsers++ == 0) g_pools = std::make_unique<Pools>();
}

void ReleaseParticlePools() {
    // The test for a positive count makes a surplus release do nothing instead of driving the
    // count below zero.
    if (g_poolUsers > 0 && --g_poolUsers == 0) g_pools.reset();
}

Particle* ParticlePoolElement(int pool, int index) {
    if (!ValidPool(pool) || index < 0 || index >= ParticlePoolSize) return nullptr;
    return g_pools->Element(pool, index);
}

const std::vector<ParticleRange>& ParticlePoolRanges(int pool) {
    static const std::vector<ParticleRange> none;
    return ValidPool(pool) ? g_pools->ranges[pool] : none;
}

// With 0 to 10 and 15 to 20 lent, a request for 8 takes 10 to 15 from the gap, then 20 to 23 after
// the last range. A count of zero succeeds and lends nothing.
bool ParticlePoolAllocate(const Effect* owner, int pool, std::vector<Particle*>& out, int count) {
    if (!ValidPool(pool) || count < 0) return false;
    std::vector<ParticleRange>& ranges = g_pools->ranges[pool];

    // The new ranges are gathered apart, so the list is never changed while it is walked.
    std::vector<ParticleRange> found;
    int needed = count;
    int cursor = 0;
    for (const ParticleRange& range : ranges) {
        if (needed == 0) break;
        const int taken = std::min(range.first - cursor, needed);
        if (taken > 0) {
            found.push_back({owner, cursor, cursor + taken});
            needed -= taken;
        }
        cursor = range.end;
    }
    if (needed > 0) {
        // The only failure once the walk has begun. It comes before out, the ranges or the
        // poisoning are touched, so there is nothing to undo.
        if (cursor + needed > ParticlePoolSize) return false;
        found.push_back({owner, cursor, cursor + needed});
    }

    for (const ParticleRange& range : found) {
        g_pools->Unpoison(pool, range.first, range.end);
        for (int i = range.first; i < range.end; ++i) out.push_back(ParticlePoolElement(pool, i));
    }
    // Both runs are already in index order: merging them keeps the list sorted.
    const std::ptrdiff_t held = static_cast<std::ptrdiff_t>(ranges.size());
    ranges.insert(ranges.end(), found.begin(), found.end());
    std::inplace_merge(ranges.begin(), ranges.begin() + held, ranges.end(),
                       [](const ParticleRange& a, const ParticleRange& b) { return a.first < b.first; });
    return true;
}

void ParticlePoolRelease(const Effect* owner, int pool) {
    if (!ValidPool(pool)) return;
    std::vector<ParticleRange>& ranges = g_pools->ranges[pool];
    // Poisoned before the erase, which loses the indices. An owner with no ranges here changes
    // nothing, so releasing twice does no harm.
    for (const ParticleRange& range : ranges) {
        if (range.owner == owner) g_pools->Poison(pool, range.first, range.end);
    }
    ranges.erase(std::remove_if(ranges.begin(), ranges.end(),
                                [owner](const ParticleRange& range) { return range.owner == owner; }),
                 ranges.end());
}
