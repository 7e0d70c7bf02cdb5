/*
 * Runs a ring of pooled particles whose look and motion come from one TrailStyle. Init has to
 * borrow the particles before anything is emitted. Update then ages, spins, grows and moves the
 * live ones and, for styles with an interval, starts new ones at the emitter.
 */
#include "scene/TrailEffect.h"

#include "scene/DrawParticleQuads.h"
#include "scene/EffectRandom.h"
#include "scene/ParticleIntegrate.h"
#include "scene/ParticlePools.h"
#include "scene/ParticleSpin.h"

#include <algorithm>

namespace {

constexpr int TrailPool = 1;

}  // namespace

// The style is kept by reference, so the TrailStyle passed in must outlive the effect.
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
    // Survivors are packed to the front of live in their old order; a particle whose life is
    // exactly 0 still survives this update.
    std::size_t kept = 0;
    for (Particle* particle : live) {
        particle->life -= dt;
        SpinAwayFromZero(*particle, style.spinRate * dt, true);
        const float scale = particle->GetScale();
        if (scale < style.maxScale) particle->SetScale(std::min(style.maxScale, scale + style.growthRate * dt));
        if (particle->life < 0.0f) continue;
        ParticleIntegrate(dt, *particle, style.gravityScale, style.dragScale);
        live[kept++] = particle;
    }
    live.resize(kept);

    if (style.interval <= 0.0f) return;
    emissionTimer += dt;
    // At most one particle starts per update, since the timer restarts from zero: with an interval
    // of 0.05, a dt of 0.12 still emits one.
    if (emissionTimer > style.interval && life > 0.0f) {
        EmitParticle({0.0f, 0.0f, 0.0f});
        emissionTimer = 0.0f;
    }
}

void TrailEffect::Draw() { DrawParticleQuads(*this, texture, style.birth, style.death); }
