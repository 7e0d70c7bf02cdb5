#pragma once

#include "scene/ParticlePools.h"

// Each input makes a world, whose particle manager would make and free the two shared pools every
// time; holding one use for the whole run keeps them made, as between the levels of one game, so a
// run spends its time in the readers.
inline void KeepParticlePools() {
    static const bool kept = (AcquireParticlePools(), true);
    static_cast<void>(kept);
}
