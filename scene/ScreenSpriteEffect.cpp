/*
 * Runs an effect of one particle that moves in screen pixels. Init takes the particle from the
 * pool and aims it, Update ages, spins and moves it, and Draw paints it as a rotated sprite. The
 * particle stays in all until Release, but leaves live when its life runs out, which is what ends
 * the effect.
 */
#include "scene/ScreenSpriteEffect.h"

#include "render/Draw.h"
#include "scene/ParticleIntegrate.h"
#include "scene/ParticlePools.h"
#include "scene/ParticleSpin.h"

#include <algorithm>

namespace {

constexpr float LaunchSpeed = 300.0f;

}  // namespace

ScreenSpriteEffect::ScreenSpriteEffect() {
    kind = EffectKind::ScreenSprite;
    pool = 1;
}

bool ScreenSpriteEffect::Init(const EffectParams& params) {
    particleCount = 1;
    if (!ParticlePoolAllocate(this, pool, all, 1)) return false;
    particleLifetime = life = params.lifetime;
    gravityScale = params.gravityScale;
    dragValue = params.drag;
    texture.Load(params.texture, TextureKind::AsStored, true, true);

    Particle& sprite = *all.front();
    sprite.life = params.lifetime;
    sprite.position = {params.position.x, params.position.y, params.position.y};
    // The screen y is carried twice, and both copies count in the length of the travel.
    const Vec3 travel = {params.normal.x, params.normal.y, params.normal.y};
    // The doubled y slows vertical travel: a normal of (1, 0) leaves at 300, but (0, 1) becomes
    // (0, 1, 1) with length 1.414, so z gets about 212. A zero normal gives a sprite that starts
    // at rest instead of a division by zero.
    const float length = travel.Length();
    sprite.velocity = length > 0.0f ? travel * (LaunchSpeed / length) : Vec3{0.0f, 0.0f, 0.0f};
    sprite.SetRotation(params.rotation);
    live.push_back(&sprite);
    return true;
}

void ScreenSpriteEffect::Release() {
    // Both lists point at pool particles, so they are emptied once the particles are handed back.
    ParticlePoolRelease(this, pool);
    all.clear();
    live.clear();
}

void ScreenSpriteEffect::Update(float dt) {
    std::size_t kept = 0;
    for (Particle* sprite : live) {
        sprite->life -= dt;
        if (sprite->life < 0.0f) {
            sprite->life = 0.0f;
            continue;
        }
        // The spin speeds up with age.
        SpinAwayFromZero(*sprite, ((particleLifetime - sprite->life) * 5.0f + 1.0f) * dt, false);
        ParticleIntegrate(dt, *sprite, gravityScale, -dragValue);
        // Survivors are packed to the front in place; kept never passes the element being read.
        live[kept++] = sprite;
    }
    live.resize(kept);
}

void ScreenSpriteEffect::Draw() {
    for (const Particle* sprite : live) {
        // The last argument stays at 1 until less than one unit of life is left, then falls with
        // it: life 0.25 passes 0.25.
        Draw::SpriteRotated(sprite->position.x, sprite->position.z, sprite->GetRotation(), 1.0f, texture,
                            std::min(1.0f, sprite->life));
    }
}
