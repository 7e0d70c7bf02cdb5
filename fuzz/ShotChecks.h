#pragma once

// A shot in flight at a position that is not a number, or flying past the bound of a flight, is a
// finding: nothing else would end it.
#include "units/ProjectileManager.h"

#include <cmath>
#include <cstdlib>

namespace ShotChecks {

inline void AbortOnEndlessShot(const ProjectileManager& manager) {
    for (const Projectile& shot : manager.projectiles) {
        if (!shot.alive) continue;
        const Vec3 at = shot.position;
        const bool atANumber = std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z);
        if (!atANumber || shot.flightTime > ProjectileManager::MostFlightTime) std::abort();
    }
}

}  // namespace ShotChecks
