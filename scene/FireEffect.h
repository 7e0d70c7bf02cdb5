#pragma once

#include "scene/TrailEffect.h"

// A burning blob thrown by a rocket impact: it flies, falls and bounces off the ground, trailing
// flames for three seconds.
class FireEffect : public TrailEffect {
public:
    FireEffect();

    bool Init(const EffectParams& params) override;
    void Update(float dt) override;

private:
    void Fly(float dt);
};
