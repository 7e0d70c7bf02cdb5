#pragma once

// A shot in flight at a position that is not a number, or flying past the bound of a flight and of
// a fuse it struck with, is a finding: nothing else would end it.
#include "units/ProjectileManager.h"
#include "world/GrenadeType.h"

#include <cmath>
#include <cstdlib>

namespace ShotChecks {

inline void AbortOnEndlessShot(const ProjectileManager& manager) {
    for (const Projectile& shot : manager.projectiles) {
        if (!shot.alive) continue;
        const Vec3 at = shot.position;
        const bool atANumber = std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z);
        const float bound = ProjectileManager::MostFlightTime + (shot.fuseActive ? MostFuseTime : 0.0f);
        if (!atANumber || shot.flightTime > bound) std::abort();
    }
}

}  // namespace ShotChecks
