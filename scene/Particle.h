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
