/*
 * Throws a few sparks from a bullet's hit point and ages them until none are left. Init fills all
 * from a particle pool and lists the same particles in live; Update moves them and drops spent
 * ones from live, while all keeps the whole allocation until Release.
 */
#include "scene/BulletImpactEffect.h"

#include "render/PackedColor.h"
#include "scene/EffectRandom.h"
#include "scene/ParticleBatch.h"
#include "scene/ParticleIntegrate.h"
#include "scene/ParticlePools.h"
#include "scene/ParticleSceneLinks.h"

namespace {

constexpr int SparkCount = 5;
constexpr float SparkLife = 1.0f;
constexpr float SparkSpeed = 6.0f;
// Seconds of travel shown as the tail: at the launch speed of 6 a line is 0.12 units long.
constexpr float SparkTail = 0.02f;

}  // namespace

BulletImpactEffect::BulletImpactEffect() {
    kind = EffectKind::BulletImpact;
    pool = 1;
}

bool BulletImpactEffect::Init(const EffectParams& params) {
    particleCount = SparkCount;
    particleLifetime = SparkLife;
    life = 0.0f;
    position = params.position;
    if (!ParticlePoolAllocate(this, pool, all, SparkCount)) return false;
    const Vec3 d = params.direction;
    const Vec3 n = params.normal;
    // The bullet's direction mirrored about the normal's line, reversed: sparks fly back out along
    // the bounce.
    const Vec3 base = n * (2.0f * Vec3::Dot(d, n)) - d;
    for (Particle* spark : all) {
        const Vec3 scatter = RandomSignedVector();
        const float baseWeight = 0.6f + 0.3f * RandomSigned();
        const float scatterWeight = 0.2f + 0.3f * RandomSigned();
        const float normalWeight = 0.2f + 0.3f * RandomSigned();
        spark->life = SparkLife;
        spark->position = params.position;
        // The random weights only bend the direction; normalising first gives the sparks one
        // launch speed.
        spark->velocity = (base * baseWeight + scatter * scatterWeight + n * normalWeight).Normalized() * SparkSpeed;
        live.push_back(spark);
    }
    return true;
}

void BulletImpactEffect::Release() {
    ParticlePoolRelease(this, pool);
    all.clear();
    live.clear();
}

void BulletImpactEffect::Update(float dt) {
    // Compacts live in place: kept never passes the entry being read, so no unread spark is
    // overwritten and the order stays.
    std::size_t kept = 0;
    for (Particle* spark : live) {
        ParticleIntegrate(dt, *spark, 1.0f, 0.0f);
        spark->life -= dt;
        if (spark->life >= 0.0f) live[kept++] = spark;
    }
    live.resize(kept);
}

void DrawImpactSparks(const std::vector<const Effect*>& impacts, LineBatch& lines) {
    for (const Effect* impact : impacts) {
        if (ParticleCulled(impact->position)) continue;
        for (const Particle* spark : impact->live) {
            // Life serves directly as alpha because SparkLife is 1; a longer life would need
            // scaling here.
            const PackedColor colour = PackColor(1.0f, 1.0f, 0.0f, spark->life);
            lines.Add(spark->position, spark->position - spark->velocity * SparkTail, colour);
        }
    }
}
