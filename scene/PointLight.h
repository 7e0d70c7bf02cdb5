#pragma once

#include "core/Vec3.h"

// A short-lived light of a muzzle flash, projectile or explosion.
struct PointLight {
    Vec3 position;
    Vec3 colour;    // linear, not clamped
    float life;     // seconds left
    float maxLife;  // the life it was given
    unsigned char active;
    float priority;  // recomputed by every lighting update
};
