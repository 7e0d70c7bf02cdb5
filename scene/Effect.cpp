#include "scene/Effect.h"

#include <algorithm>

Particle& Effect::EmitNext() {
    Particle* particle = all[static_cast<std::size_t>(ringIndex)];
    // A particle the ring reaches while still shown restarts: it is shown (and aged) once.
    live.erase(std::remove(live.begin(), live.end(), particle), live.end());
    live.push_back(particle);
    ringIndex = (ringIndex + 1) % particleCount;
    return *particle;
}
