/*
 * Runs an explosion in three variants that share three lists of shown particles, filled from
 * borrowed sets. Init borrows the sets, loads the textures and starts the variant; Update then
 * ages, moves and scales the particles, and the draw passes turn the remaining life or scale into
 * colour and size. Each variant has its own start, update and draw functions that rely on the same
 * list meanings, so they must be changed together. The emitter's own life runs beside the
 * particles' and times the grenade's smoke and the launched grenade's opening growth.
 */
#include "scene/ExplosionEffect.h"

#include "core/MathConstants.h"
#include "core/Matrix3.h"
#include "render/RenderStates.h"
#include "render/ShaderProgram.h"
#include "scene/EffectRandom.h"
#include "scene/ParticleBatch.h"
#include "scene/ParticleIntegrate.h"
#include "scene/ParticleManager.h"
#include "scene/ParticlePools.h"
#include "scene/ParticleSceneLinks.h"
#include "scene/ParticleSpin.h"
#include "scene/ViewBasis.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int SparkCount = 40;
constexpr int SetACount = 20;
constexpr int RingSparks = 15;
constexpr int ImpactEmbers = 10;
constexpr int FireBlobs = 5;
constexpr float NeverFades = 1000000.0f;
constexpr float DegenerateLength = 1e-6f;

// Each particle loses dt of life; those left with none leave the vector (the rest keep their
// order) and the survivors are moved.
template <typename Move>
void Age(std::vector<Particle*>& shown, float dt, Move move) {
    // Survivors are written back at or before the place being read, so the vector can be compacted
    // during the loop and cut to length only afterwards.
    std::size_t kept = 0;
    for (Particle* particle : shown) {
        particle->life -= dt;
        // A dead particle leaves only the shown list; it stays in its borrowed set until Release.
        if (particle->life <= 0.0f) continue;
        move(*particle);
        shown[kept++] = particle;
    }
    shown.resize(kept);
}

// The fireball's size over its life: a quick puff, a hold, then shrinking.
float FireballSize(float life) {
    if (life > 2.5f) return 0.4f * (life - 2.5f);
    if (life > 2.0f) return 1.0f;
    // Joins the hold without a step: 1 at life 2, then 0.5 at life 1 and 0 at the end.
    return 0.5f * life;
}

// The smoke's size over its life: growing in, a hold, then thinning.
float SmokeSize(float life) {
    // Smoke starts with life 5, which gives size 0; 4.25 gives 0.5 and 3.5 gives 1. The last
    // branch also begins at 1, so the size has no jumps.
    if (life > 3.5f) return 1.0f - (life - 3.5f) * 2.0f / 3.0f;
    if (life > 2.5f) return 1.0f;
    return 0.4f * life;
}

void Spin(Particle& particle, float dt, float rate) { SpinAwayFromZero(particle, rate * dt, false); }

// A streak along the particle's flight: from the particle forward by length, half-width wide.
void AddRibbon(QuadBatch& batch, const Particle& particle, float halfWidth, float length, ColorRGBA colour) {
    const Vec3 d = particle.velocity.Normalized();
    // The side is at right angles to both the flight and the view, which turns the ribbon's face
    // to the camera. It is not normalised, so a streak flying along the view narrows towards
    // nothing.
    const Vec3 side = Vec3::Cross(d, GetViewForward()) * halfWidth;
    const Vec3 p = particle.position;
    const Vec3 corners[4] = {p - side + d * length, p + side + d * length, p + side, p - side};
    batch.AddCorners(corners, PackColor(colour.r, colour.g, colour.b, colour.a));
}

// Full strength until the last second, then equal to the life left: 3 gives 1 and 0.4 gives 0.4.
float Fade(const Particle& particle) { return std::min(1.0f, particle.life); }

}  // namespace

ExplosionEffect::ExplosionEffect() { kind = EffectKind::Explosion; }

bool ExplosionEffect::Init(const EffectParams& params) {
    // Must be set first: the size of the second set, the choice of textures and the start function
    // all depend on it.
    variant = params.variant;
    if (!ParticlePoolAllocate(this, 0, sparks, SparkCount)) return false;
    const int setBCount = variant == 0 || variant == 1 ? SetACount : 2 * SetACount;
    // Set A is borrowed before set B, and a failure of either sends whatever was obtained back
    // through Release.
    if (!ParticlePoolAllocate(this, 1, setA, SetACount) || !ParticlePoolAllocate(this, 1, setB, setBCount)) {
        Release();
        return false;
    }
    LoadTextures();
    particleLifetime = NeverFades;
    position = params.position;
    // For a grenade this clock also decides when the smoke starts, one second in, when it has
    // fallen from 3 to 2.
    life = variant == 1 ? 1.0f : 3.0f;
    live.clear();
    live2.clear();
    live3.clear();
    if (variant == 0) {
        StartGrenade();
    } else if (variant == 1) {
        StartLaunchedGrenade();
    } else {
        StartRocketImpact(params.normal);
    }
    return true;
}

void ExplosionEffect::LoadTextures() {
    const bool launched = variant == 1;
    coreTexture.Load("data\\particles\\core.png", TextureKind::AsStored, true, true);
    sparkTexture.Load(launched ? "data\\particles\\blade.png" : "data\\particles\\spark4.png", TextureKind::AsStored,
                      true, true);
    glowTexture.Load(launched ? "data\\particles\\circle.png" : "data\\particles\\light.png", TextureKind::AsStored,
                     true, true);
    // Only the launched grenade's embers are drawn with this texture.
    if (launched) secondTexture.Load("data\\particles\\ball2.png", TextureKind::AsStored, true, true);
}

void ExplosionEffect::Release() {
    if (!sparks.empty()) ParticlePoolRelease(this, 0);
    // Sets A and B both come from pool 1. B is borrowed only after A succeeds, so checking A
    // covers both, and a repeated Release finds the sets empty and gives no pool back twice.
    if (!setA.empty()) ParticlePoolRelease(this, 1);
    sparks.clear();
    setA.clear();
    setB.clear();
    // The shown lists point into the borrowed sets, so they must not outlive them.
    live.clear();
    live2.clear();
    live3.clear();
    coreTexture.Unload();
    secondTexture.Unload();
    sparkTexture.Unload();
    glowTexture.Unload();
}

void ExplosionEffect::StartGrenade() {
    const Vec3 up = GetViewUp(), right = GetViewRight(), forward = GetViewForward();
    for (Particle* spark : sparks) {
        spark->position = position + forward * RandomSigned();
        // No forward part: the sparks spread across the screen plane as the view stands at this
        // moment, at up to 32 units a second on each axis.
        spark->velocity = (up * RandomSigned() + right * RandomSigned()) * 32.0f;
        spark->life = 1.0f;
        live.push_back(spark);
    }
    for (Particle* puff : setA) {
        const Vec3 d = up * RandomSigned() + right * RandomSigned() + forward * RandomSigned();
        puff->position = position + d * 3.0f;
        puff->velocity = d;
        // Lives between 2 and 3 seconds make the puffs end at different times, yet leave them
        // alive when the smoke needs their positions.
        puff->life = 3.0f - RandomUnit();
        puff->SetRotation(TwoPi * RandomSigned());
        live2.push_back(puff);
    }
}

void ExplosionEffect::StartLaunchedGrenade() {
    const Vec3 up = GetViewUp(), right = GetViewRight(), forward = GetViewForward();
    for (int k = 0; k < RingSparks; ++k) {
        Particle* spark = sparks[static_cast<std::size_t>(k)];
        // Fifteen blades stand 24 degrees apart around the line of sight, so k = 5 points 120
        // degrees from the view's up.
        const Matrix3 turn = Matrix3::FromAxisAngle(forward, static_cast<float>(k) * TwoPi / RingSparks);
        spark->position = position + forward * RandomSigned();
        spark->velocity = Matrix3::Transform(turn, up) * (RandomUnit() * 16.0f);
        spark->life = 1.0f;
        live.push_back(spark);
    }
    for (Particle* flash : setA) {
        // The extra upward term moves the range along up from -1..1 to -1..2; the velocity below
        // adds as much as 15 more, so the flashes mostly rise.
        const Vec3 d = up * RandomSigned() + right * RandomSigned() + forward * RandomSigned() + up * RandomUnit();
        flash->position = position + d;
        flash->velocity = d + up * (15.0f * RandomUnit());
        flash->life = 3.0f - RandomUnit();
        flash->SetRotation(TwoPi * RandomSigned());
        live2.push_back(flash);
    }
    for (Particle* ember : setB) {
        ember->position = position + forward * RandomSigned();
        ember->velocity = (up * RandomSigned() + right * RandomSigned()) * 32.0f;
        ember->life = 1.0f;
        live3.push_back(ember);
    }
}

void ExplosionEffect::StartRocketImpact(Vec3 normal) {
    // Two directions spanning the surface; a surface faced head-on takes them from the view's side.
    Vec3 along = Vec3::Cross(GetViewForward(), normal);
    if (along.Length() <= DegenerateLength) along = Vec3::Cross(GetViewRight(), normal);
    // Only a normal of almost no length gets here, as one cannot be parallel to both forward and
    // right. The view's own right and up then serve as the surface.
    if (along.Length() <= DegenerateLength) along = GetViewRight();
    Vec3 across = Vec3::Cross(along, normal);
    if (across.Length() <= DegenerateLength) across = GetViewUp();

    const int ringCount = static_cast<int>(setA.size());
    for (int k = 0; k < ringCount; ++k) {
        // Whole turn over the count, so the first and last flames do not share a direction.
        const float angle = static_cast<float>(k) * TwoPi / static_cast<float>(ringCount);
        Particle* flame = setA[static_cast<std::size_t>(k)];
        flame->position = position + normal * 0.5f;
        // Normalising gives each flame speed 6 whatever the lengths of the two spanning vectors.
        flame->velocity = (along * std::cos(angle) - across * std::sin(angle)).Normalized() * 6.0f;
        flame->life = 3.0f;
        flame->SetRotation(TwoPi * RandomSigned());
        // Flames start at no size and grow by 0.4 a second in the update, reaching about 1.2 over
        // their three seconds.
        flame->SetScale(0.0f);
        live2.push_back(flame);
    }
    for (int k = 0; k < ImpactEmbers; ++k) {
        Particle* ember = setB[static_cast<std::size_t>(k)];
        ember->position = position;
        // Half random and half normal leans the embers away from the surface; their speed lies
        // between 0.5 and 2.5.
        ember->velocity = (RandomSignedVector() * 0.5f + normal * 0.5f).Normalized() * (2.5f - 2.0f * RandomUnit());
        ember->life = 4.0f;
        ember->SetRotation(RandomSigned());
        ember->SetScale(RandomUnit() + 0.1f);
        live3.push_back(ember);
    }
    // The fire blobs are effects of their own, spawned through the manager. Without one, the
    // explosion still runs with its flames and embers.
    ParticleManager* manager = CurrentParticleManager();
    if (!manager) return;
    for (int i = 0; i < FireBlobs; ++i) {
        EffectParams blob;
        blob.position = position;
        blob.direction = (RandomSignedVector() * 0.5f + normal * 0.5f).Normalized();
        manager->Spawn(EffectKind::Fire, blob);
    }
}

void ExplosionEffect::Update(float dt) {
    // The emitter's life stops at zero while particles that are still shown go on ageing below.
    if (life > 0.0f) life = std::max(0.0f, life - dt);
    if (variant == 0) {
        UpdateGrenade(dt);
    } else if (variant == 1) {
        UpdateLaunchedGrenade(dt);
    } else {
        UpdateRocketImpact(dt);
    }
}

void ExplosionEffect::UpdateGrenade(float dt) {
    Age(live, dt, [dt](Particle& p) { ParticleIntegrate(dt, p, 1.5f, 1.0f); });
    Age(live2, dt, [dt](Particle& p) {
        ParticleIntegrate(dt, p, -0.1f, 1.0f);
        Spin(p, dt, 0.1f);
        // The factor 2 is divided out again in DrawGrenade, where the scale serves as the colour
        // blend.
        p.SetScale(2.0f * FireballSize(p.life));
    });
    Age(live3, dt, [dt](Particle& p) {
        ParticleIntegrate(dt, p, -0.1f, 1.0f);
        Spin(p, dt, 0.5f);
        p.SetScale(2.0f * SmokeSize(p.life));
    });
    // The window runs from 1 to 2.5 seconds after the start. Smoke lives 5 seconds, longer than
    // the window, so the empty check lets it start only once.
    if (life > 0.5f && life <= 2.0f && live3.empty()) StartSmoke();
}

void ExplosionEffect::StartSmoke() {
    const Vec3 up = GetViewUp(), right = GetViewRight(), forward = GetViewForward();
    // One smoke particle per surviving puff, paired by index and limited by the size of set B.
    // Puffs live at least 2 seconds, so at ordinary frame times all 20 are still there.
    for (std::size_t i = 0; i < live2.size() && i < setB.size(); ++i) {
        Particle* smoke = setB[i];
        smoke->position = live2[i]->position + up * RandomUnit() + forward;
        smoke->velocity = live2[i]->velocity + up * RandomUnit() + right * RandomSigned();
        smoke->life = 5.0f;
        smoke->SetRotation(RandomSigned());
        smoke->SetScale(0.0f);
        live3.push_back(smoke);
    }
}

void ExplosionEffect::UpdateLaunchedGrenade(float dt) {
    // The blades only age and stay where they were placed; their velocity serves to aim the
    // ribbon.
    Age(live, dt, [](Particle&) {});
    Age(live2, dt, [dt](Particle& p) {
        ParticleIntegrate(dt, p, 0.0f, 2.0f);
        Spin(p, dt, 2.0f);
        p.SetScale(2.0f * FireballSize(p.life));
    });
    Age(live3, dt, [dt](Particle& p) { ParticleIntegrate(dt, p, 1.5f, 1.0f); });
}

void ExplosionEffect::UpdateRocketImpact(float dt) {
    Age(live, dt, [dt](Particle& p) { ParticleIntegrate(dt, p, 1.5f, 1.0f); });
    Age(live2, dt, [dt](Particle& p) {
        // Drag follows the speed: 18 at the starting speed of 6, and less as the flame slows.
        const float drag = 3.0f * p.velocity.Length();
        ParticleIntegrate(dt, p, -0.02f, drag);
        ParticleIntegrate(dt, p, -0.02f, drag);
        Spin(p, dt, 4.0f);
        p.SetScale(p.GetScale() + 0.4f * dt);
    });
    Age(live3, dt, [dt](Particle& p) {
        ParticleIntegrate(dt, p, -0.03f, 1.0f);
        Spin(p, dt, 0.5f);
        // Growth fades with the life left, from about 0.67 a second at life 4 to nothing, adding
        // about 1.33 in all.
        p.SetScale(p.GetScale() + dt * p.life / 6.0f);
    });
}

void ExplosionEffect::Draw() {
    Graphics::UnbindShaders();
    Graphics::SetCullMode(CullMode::None);
    if (variant == 0) {
        DrawGrenade();
    } else if (variant == 1) {
        DrawLaunchedGrenade();
    } else {
        DrawRocketImpact();
    }
}

void ExplosionEffect::DrawGrenade() const {
    {
        // The inner block ends the spark batch before the batch for the puffs is built.
        QuadBatch batch(sparkTexture);
        for (const Particle* spark : live) {
            if (ParticleCulled(spark->position)) continue;
            // The wide red ribbon goes in first and the narrower yellow one after it, giving a hot
            // core with a red edge.
            AddRibbon(batch, *spark, 0.125f, 0.875f, {1.0f, 0.0f, 0.0f, Fade(*spark)});
            AddRibbon(batch, *spark, 0.1f, 0.7f, {1.0f, 1.0f, 0.0f, Fade(*spark)});
        }
    }
    QuadBatch batch(coreTexture);
    for (const Particle* puff : live2) {
        // Half the scale is the fireball size from 0 to 1, used here as the blend between the two
        // colours. The quad itself stays at size 2, so a puff dwindles by turning red and
        // transparent.
        batch.AddParticle(puff->position, {0.95f, 0.95f, 0.35f, 1.0f}, {1.0f, 0.0f, 0.0f, 0.0f},
                          puff->GetScale() / 2.0f, 2.0f, puff->GetRotation());
    }
}

void ExplosionEffect::DrawLaunchedGrenade() const {
    {
        QuadBatch batch(glowTexture);
        // The glow opens in the first tenth of a second: life 1 gives 0, 0.95 gives 0.5 and 0.9
        // gives full size. Its colour fades over the whole second.
        const float grow = life > 0.9f ? 1.0f - (life - 0.9f) * 10.0f : 1.0f;
        batch.AddParticle(position, {0.0f, 0.0f, 1.0f, 0.85f}, {0.0f, 0.0f, 1.0f, 0.0f}, std::min(1.0f, life),
                          5.0f * grow, 0.0f);
    }
    {
        QuadBatch batch(coreTexture);
        for (const Particle* flash : live2) {
            // Here the same value drives both the colour and the quad size, so a flash shrinks as
            // it fades.
            const float t = flash->GetScale() / 2.0f;
            batch.AddParticle(flash->position, {0.7f, 0.75f, 0.95f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, t, 1.4f * t,
                              flash->GetRotation());
        }
    }
    {
        QuadBatch batch(sparkTexture);
        // The blades reach full length and width in the first fifth of a second; at life 0.9 they
        // are at half.
        const float m = life > 0.8f ? 1.0f - (life - 0.8f) * 5.0f : 1.0f;
        for (const Particle* blade : live) {
            if (ParticleCulled(blade->position)) continue;
            AddRibbon(batch, *blade, 1.82f * m, 5.46f * m, {0.0f, 0.2f, 1.0f, Fade(*blade)});
            AddRibbon(batch, *blade, 1.61f * m, 4.83f * m, {0.8f, 0.8f, 1.0f, Fade(*blade)});
        }
    }
    QuadBatch batch(secondTexture);
    for (const Particle* ember : live3) {
        if (ParticleCulled(ember->position)) continue;
        AddRibbon(batch, *ember, 0.25f, 0.25f, {0.0f, 0.3f, 1.0f, Fade(*ember)});
        AddRibbon(batch, *ember, 0.1f, 0.1f, {0.0f, 0.0f, 1.0f, Fade(*ember)});
    }
}

void ExplosionEffect::DrawRocketImpact() const {
    QuadBatch batch(coreTexture);
    for (const Particle* flame : live2) {
        // Flames keep their birth colour until their last second, while their size comes from the
        // growth in the update.
        batch.AddParticle(flame->position, {1.0f, 0.2f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 0.0f}, Fade(*flame),
                          flame->GetScale(), flame->GetRotation());
    }
    for (const Particle* ember : live3) {
        batch.AddParticle(ember->position, {1.0f, 0.2f, 0.1f, 1.0f}, {0.75f, 0.0f, 0.0f, 0.0f}, Fade(*ember),
                          ember->GetScale(), ember->GetRotation());
    }
}

void ExplosionEffect::DrawSecondPass() {
    // Only a grenade keeps smoke in the third list; the other variants hold embers there, which
    // Draw has already drawn.
    if (variant != 0) return;
    Graphics::UnbindShaders();
    Graphics::SetCullMode(CullMode::None);
    QuadBatch batch(coreTexture);
    for (const Particle* smoke : live3) {
        // As with the puffs, the quad size is fixed and the scale only sets how dense the smoke
        // looks.
        batch.AddParticle(smoke->position, {0.2f, 0.2f, 0.2f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, smoke->GetScale() / 2.0f,
                          2.0f, smoke->GetRotation());
    }
}
