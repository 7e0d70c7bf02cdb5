#include "scene/TrailEffect.h"

#include "core/MathConstants.h"
#include "scene/DrawParticleQuads.h"
#include "scene/EffectRandom.h"
#include "scene/ParticleIntegrate.h"
#include "scene/ParticlePools.h"

#include <algorithm>

namespace {

constexpr int TrailPool = 1;

}  // namespace

void SpinAndGrow(Particle& particle, float dt, float spinRate, bool wrap, float growthRate, float maxScale) {
    const float fullTurn = TwoPi;
    float rotation = particle.GetRotation();
    if (rotation < 0.0f) {
        rotation -= spinRate * dt;
        if (wrap && rotation < -fullTurn) rotation += fullTurn;
    } else {
        rotation += spinRate * dt;
        if (wrap && rotation > fullTurn) rotation -= fullTurn;
    }
    particle.SetRotation(rotation);
    const float scale = particle.GetScale();
    if (scale < maxScale) particle.SetScale(std::min(maxScale, scale + growthRate * dt));
}

TrailEffect::TrailEffect(const TrailStyle& trailStyle) : style(trailStyle) {
    kind = style.kind;
    pool = TrailPool;
}

bool TrailEffect::Init(const EffectParams& params) {
    ringIndex = 0;
    emissionTimer = 0.0f;
    particleCount = style.count;
    all.reserve(static_cast<std::size_t>(style.count));
    if (!ParticlePoolAllocate(this, pool, all, style.count)) return false;
    texture.Load("data\\particles\\flame.png", TextureKind::AsStored, true, true);
    particleLifetime = style.particleLifetime;
    position = params.position;
    life = style.effectLife;
    return true;
}

void TrailEffect::Release() {
    ParticlePoolRelease(this, pool);
    all.clear();
    live.clear();
    texture.Unload();
}

void TrailEffect::EmitParticle(Vec3 startVelocity) {
    Particle& particle = EmitNext();
    particle.SetRotation(RandomSigned());
    particle.SetScale(style.emittedScale);
    particle.life = style.emittedLife;
    particle.position = position;
    particle.velocity = startVelocity;
}

void TrailEffect::Update(float dt) {
    std::size_t kept = 0;
    for (Particle* particle : live) {
        particle->life -= dt;
        SpinAndGrow(*particle, dt, style.spinRate, true, style.growthRate, style.maxScale);
        if (particle->life < 0.0f) continue;
        ParticleIntegrate(dt, *particle, style.gravityScale, style.dragScale);
        live[kept++] = particle;
    }
    live.resize(kept);

    if (style.interval <= 0.0f) return;
    emissionTimer += dt;
    if (emissionTimer > style.interval && life > 0.0f) {
        EmitParticle({0.0f, 0.0f, 0.0f});
        emissionTimer = 0.0f;
    }
}

void TrailEffect::Draw() { DrawParticleQuads(*this, texture, style.birth, style.death); }
