/*
 * Shows bullet streaks and muzzle flashes, with 20 pooled particles for each. After a successful
 * Init, each Emit starts one streak and one flash at the effect's position. Update ages both and
 * ties the flashes to the current position, but it does not move the streaks; Emit returns the new
 * streak to its caller. Draw sends each kind to its own quad batch.
 */
#include "scene/TracerEffect.h"

#include "render/RenderStates.h"
#include "render/ShaderProgram.h"
#include "scene/ParticleBatch.h"
#include "scene/ParticlePools.h"
#include "scene/ParticleSceneLinks.h"
#include "scene/ViewBasis.h"

#include <algorithm>

namespace {

constexpr int ShotRing = 20;
// Long enough that the countdown in Update does not end a streak in practice; setting its life to
// zero through the pointer from Emit drops it at the next Update.
constexpr float StreakLife = 1000000.0f;
constexpr float FlashLife = 0.125f;
constexpr float FlashGrowth = 8.0f;
constexpr float StreakHalfWidth = 0.02f;
constexpr float StreakLength = 7.0f;
// Streaks this close to the gun are hidden: they would cover the view from the muzzle.
constexpr float HiddenNearGun = 10.0f;

}  // namespace

TracerEffect::TracerEffect() { kind = EffectKind::Tracer; }

bool TracerEffect::Init(const EffectParams& params) {
    ringIndex = 0;
    flashRingIndex = 0;
    particleCount = ShotRing;
    if (!ParticlePoolAllocate(this, 0, all, ShotRing)) return false;
    if (!ParticlePoolAllocate(this, 1, flashes, ShotRing)) {
        // The streak particles are already taken at this point and have to go back to their pool.
        Release();
        return false;
    }
    streakTexture.Load("data\\particles\\mgstreak.png", TextureKind::AsStored, true, true);
    flashTexture.Load("data\\particles\\mgflash.png", TextureKind::AsStored, true, true);
    particleLifetime = StreakLife;
    position = params.position;
    life = 1.0f;
    return true;
}

void TracerEffect::Release() {
    ParticlePoolRelease(this, 0);
    ParticlePoolRelease(this, 1);
    all.clear();
    live.clear();
    flashes.clear();
    liveFlashes.clear();
    streakTexture.Unload();
    flashTexture.Unload();
}

Particle* TracerEffect::Emit(Vec3 bulletVelocity) {
    Particle& streak = EmitNext();
    streak.life = StreakLife;
    streak.position = position;
    streak.velocity = bulletVelocity;

    Particle* flash = flashes[static_cast<std::size_t>(flashRingIndex)];
    // The ring may come round to a flash that is still live, as on a 21st shot within one flash's
    // life. Removing it first keeps it from being listed twice, which would age and draw it twice.
    liveFlashes.erase(std::remove(liveFlashes.begin(), liveFlashes.end(), flash), liveFlashes.end());
    liveFlashes.push_back(flash);
    flashRingIndex = (flashRingIndex + 1) % ShotRing;
    flash->life = FlashLife;
    flash->position = position;
    flash->velocity = {0.0f, 0.0f, 0.0f};
    flash->SetRotation(0.0f);
    // It has no size until the next Update derives the scale from the remaining life.
    flash->SetScale(0.0f);
    return &streak;
}

void TracerEffect::Update(float dt) {
    live.erase(std::remove_if(live.begin(), live.end(),
                              [dt](Particle* streak) {
                                  streak->life -= dt;
                                  return streak->life <= 0.0f;
                              }),
               live.end());
    std::size_t kept = 0;
    for (Particle* flash : liveFlashes) {
        // A flash whose life was clamped to zero stays listed for that one frame at scale 0 and is
        // dropped here on the next.
        if (flash->life == 0.0f) continue;
        flash->life = std::max(0.0f, flash->life - dt);
        flash->SetScale(flash->life * FlashGrowth);
        // Flashes stay at the gun as it moves, while streaks keep their own positions.
        flash->position = position;
        liveFlashes[kept++] = flash;
    }
    liveFlashes.resize(kept);
}

void TracerEffect::Draw() {
    Graphics::UnbindShaders();
    // Which way a streak's quad faces depends on its flight relative to the view, so both sides
    // must be drawn.
    Graphics::SetCullMode(CullMode::None);
    DrawStreaks();
    DrawFlashes();
}

void TracerEffect::DrawStreaks() const {
    const Vec3 side = GetViewRight() * StreakHalfWidth;
    const PackedColor colour = PackColor(1.0f, 1.0f, 0.5f, 1.0f);
    QuadBatch batch(streakTexture);
    for (const Particle* streak : live) {
        const Vec3 p = streak->position;
        if (ParticleCulled(p) || Vec3::Distance(p, position) < HiddenNearGun) continue;
        // The particle is the streak's head and the tail trails 7 behind whatever the speed:
        // flying along +x at x = 50, the streak spans 43 to 50.
        const Vec3 back = streak->velocity.Normalized() * StreakLength;
        // The corners run around the quad, head then tail with the sides swapped; another order
        // would make its edges cross.
        const Vec3 corners[4] = {p - side, p + side, p - back + side, p - back - side};
        batch.AddCorners(corners, colour);
    }
}

void TracerEffect::DrawFlashes() const {
    QuadBatch batch(flashTexture);
    for (const Particle* flash : liveFlashes) {
        if (ParticleCulled(flash->position)) continue;
        batch.AddParticle(flash->position, {0.75f, 0.75f, 0.0f, 1.0f}, {1.0f, 0.75f, 0.75f, 0.75f},
                          flash->life * FlashGrowth, flash->GetScale(), flash->GetRotation());
    }
}
