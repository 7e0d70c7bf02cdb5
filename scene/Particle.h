#pragma once

#include "core/Vec3.h"

class Bone;

// One pooled particle: alive while life > 0. Pooled particles are built once with their pool and
// only re-initialised by the effect that borrows them.
class Particle {
public:
    virtual ~Particle() = default;

    virtual void Kill() { life = 0.0f; }
    virtual bool IsAlive() const { return life > 0.0f; }
    virtual float GetRotation() const { return 0.0f; }
    virtual void SetRotation(float /*radians*/) {}
    virtual float GetScale() const { return 1.0f; }
    virtual void SetScale(float /*scale*/) {}
    // Follows a model's bone from a world point on; plain particles ignore it.
    virtual void Attach(Bone* /*object*/, Vec3 /*point*/) {}

    Vec3 position = {0.0f, 0.0f, 0.0f};
    Vec3 velocity = {0.0f, 0.0f, 0.0f};  // units per second
    float life = 0.0f;                   // seconds
};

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
