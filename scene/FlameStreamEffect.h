#pragma once

#include "scene/TrailEffect.h"

// The burning stream of one flame thrower: a particle for every shot, slowed by the air.
class FlameStreamEffect : public TrailEffect {
public:
    FlameStreamEffect();

    // Starts one flame at the emitter with the shot's velocity.
    void Emit(Vec3 shotVelocity);
};
