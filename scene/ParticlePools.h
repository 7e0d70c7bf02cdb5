#pragma once

#include <vector>

class Effect;
class Particle;

// Particles are lent out of two process-wide pools: pool 0 of plain particles, pool 1 of spinning
// ones. Each pool keeps its lent ranges sorted by first index; an owner may hold several ranges.
constexpr int ParticlePoolSize = 8000;

struct ParticleRange {
    const Effect* owner;
    int first;
    int end;  // one past the last
};

// Makes both pools on the first call; each call must be matched by ReleaseParticlePools.
void AcquireParticlePools();
// The last release frees both pools.
void ReleaseParticlePools();

// Lends count particles of the pool to owner, filling the lowest gaps first, and appends them to
// out in ascending index order. False, with nothing lent and out untouched, when they do not fit.
bool ParticlePoolAllocate(const Effect* owner, int pool, std::vector<Particle*>& out, int count);
// Takes back every range of owner in the pool. Under AddressSanitizer the particles are poisoned
// until they are lent again, so that a use of one after its release is reported.
void ParticlePoolRelease(const Effect* owner, int pool);

// The lent ranges of a pool, in index order; empty while no pools exist.
const std::vector<ParticleRange>& ParticlePoolRanges(int pool);
// The pool's particle at index, for checks of what a borrower holds.
Particle* ParticlePoolElement(int pool, int index);
