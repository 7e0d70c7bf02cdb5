#pragma once

#include "scene/Particle.h"

// A particle that also turns in the screen plane and scales its unit quad.
class SpinParticle : public Particle {
public:
    float GetRotation() const override { return rotation; }
    void SetRotation(float radians) override { rotation = radians; }
    float GetScale() const override { return scale; }
    void SetScale(float value) override { scale = value; }

    float rotation = 0.0f;  // radians
    float scale = 1.0f;
};
