#pragma once

#include "render/Texture.h"
#include "scene/Effect.h"
#include "scene/ParticleQuads.h"

// How one trail kind emits, moves and colours its particles.
struct TrailStyle {
    int kind;
    int count;
    float particleLifetime;
    float effectLife;  // after Init
    float interval;    // timed emission; 0 emits only on request
    float emittedLife;
    float emittedScale;
    float spinRate;    // radians per second, away from zero
    float growthRate;  // scale per second while below maxScale
    float maxScale;
    float gravityScale;
    float dragScale;
    ColorRGBA birth;
    ColorRGBA death;
};

// The shape shared by the trails: a ring of spinning particles from pool 1 started at the emitter,
// turning, growing and drifting until their life runs out, drawn as fading flames.
class TrailEffect : public Effect {
public:
    explicit TrailEffect(const TrailStyle& trailStyle);
    ~TrailEffect() override { TrailEffect::Release(); }

    bool Init(const EffectParams& params) override;
    void Release() override;
    void Update(float dt) override;
    void Draw() override;

    float emissionTimer = 0.0f;

protected:
    // Starts the next particle of the ring at the emitter.
    void EmitParticle(Vec3 velocity);

    const TrailStyle& style;
    Texture texture;
};
