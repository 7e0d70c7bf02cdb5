#pragma once

#include "scene/TrailEffect.h"

// The smoke trail behind a rocket: a particle every 0.05 s while the rocket flies, rising slowly.
class RocketTrailEffect : public TrailEffect {
public:
    RocketTrailEffect();
};
