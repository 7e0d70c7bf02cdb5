/*
 * Checks what an explosion starts with, how its particles spread, how it ages, and that a spawn
 * which does not fit leaves nothing behind. Each test spawns through the manager and then reads
 * the particle lists of the returned effect. Particles are borrowed from numbered pools shared by
 * all effects, so the last test fills one pool beforehand to make spawns of several kinds fail
 * halfway.
 */
#include "core/MathConstants.h"
#include "scene/ParticlePools.h"
#include "tests/scene/ParticleManagerFixture.h"

#include <cmath>

namespace {

int CountKind(const ParticleManager& manager, int kind) {
    int count = 0;
    for (const Effect* effect : manager.Effects()) count += effect->kind == kind ? 1 : 0;
    return count;
}

// The cast is valid because the kind asked for is Explosion; a failed spawn comes back as null,
// which callers check before use.
ExplosionEffect* SpawnExplosion(ParticleManager& manager, int variant, Vec3 normal = {0, 0, 1}) {
    EffectParams params;
    params.position = {10, 0, 0};
    params.normal = normal;
    params.variant = variant;
    return static_cast<ExplosionEffect*>(manager.Spawn(EffectKind::Explosion, params));
}

TEST_F(ParticleManagerTest, EachExplosionVariantStartsItsParticlesAtOnce) {
    struct Case {
        int variant;
        std::size_t sparks, setA, setB;
        float life;
        int fires;
    };
    const Case cases[] = {
        {0, 40, 20, 0, 3.0f, 0},
        {1, 15, 20, 20, 1.0f, 0},
        {2, 0, 20, 10, 3.0f, 5},
        {5, 0, 20, 10, 3.0f, 5},  // any other variant is a rocket impact
    };
    for (const Case& c : cases) {
        // Effects of earlier cases may still be in the manager, so only the difference counts as
        // this explosion's fires.
        const int firesBefore = CountKind(manager, EffectKind::Fire);
        ExplosionEffect* explosion = SpawnExplosion(manager, c.variant);
        ASSERT_NE(explosion, nullptr) << c.variant;
        // The explosion is listed last even when it spawns five fires, so these enter the list
        // before it.
        EXPECT_EQ(manager.Effects().back(), explosion);
        EXPECT_EQ(explosion->live.size(), c.sparks) << c.variant;
        EXPECT_EQ(explosion->live2.size(), c.setA) << c.variant;
        EXPECT_EQ(explosion->live3.size(), c.setB) << c.variant;
        EXPECT_EQ(explosion->life, c.life) << c.variant;
        EXPECT_EQ(CountKind(manager, EffectKind::Fire) - firesBefore, c.fires) << c.variant;
    }
}

TEST_F(ParticleManagerTest, TheLaunchedGrenadeRingSpreadsAcrossTheView) {
    ExplosionEffect* explosion = SpawnExplosion(manager, 1);
    ASSERT_NE(explosion, nullptr);
    for (int k = 0; k < 15; ++k) {
        const Vec3 v = explosion->live[static_cast<std::size_t>(k)]->velocity;
        EXPECT_NEAR(v.x, 0.0f, 1e-4f);              // square to the view
        const float angle = std::atan2(-v.y, v.z);  // up turned about forward, towards -right
        // A spark with almost no speed has no usable direction, so its angle is not judged.
        if (v.Length() > 1e-3f) {
            // Neighbours are 24 degrees apart. atan2 gives -120 degrees where k = 10 expects 240;
            // remainder folds that full turn away and leaves 0.
            EXPECT_NEAR(std::remainder(angle - static_cast<float>(k) * TwoPi / 15.0f, TwoPi), 0.0f, 1e-3f) << k;
        }
    }
}

TEST_F(ParticleManagerTest, TheRocketImpactRingHasTwentyDistinctDirectionsAlongTheSurface) {
    for (const Vec3 normal : {Vec3{0, 0, 1}, Vec3{-1, 0, 0}}) {  // the second faces the camera
        ExplosionEffect* explosion = SpawnExplosion(manager, 2, normal);
        ASSERT_NE(explosion, nullptr);
        ASSERT_EQ(explosion->live2.size(), 20u);
        for (std::size_t i = 0; i < 20; ++i) {
            const Vec3 a = explosion->live2[i]->velocity;
            EXPECT_NEAR(a.Length(), 6.0f, 1e-4f);
            // No part along the normal means the particle runs along the surface.
            EXPECT_NEAR(Vec3::Dot(a, normal), 0.0f, 1e-4f);
            for (std::size_t j = 0; j < i; ++j) {
                const Vec3 b = explosion->live2[j]->velocity;
                // Twenty even directions lie 18 degrees, or 0.314 radians, apart, so 0.3 only just
                // lets neighbours pass and catches any doubled direction.
                EXPECT_GT(Vec3::AngleBetween(a, b), 0.3f) << i << " and " << j;
            }
        }
    }
}

TEST_F(ParticleManagerTest, TheGrenadeTurnsToSmokeOnceAndLastsAboutSixSeconds) {
    ExplosionEffect* explosion = SpawnExplosion(manager, 0);
    ASSERT_NE(explosion, nullptr);
    int smokeStarted = 0;
    std::size_t previousSmoke = 0;
    int updates = 0;
    // The limit of 200 updates is 10 simulated seconds, so an effect that never ends fails the
    // checks below instead of hanging the test.
    while (manager.Effects().size() > 0 && updates < 200) {
        manager.Update(0.05f);
        ++updates;
        // Once the manager has dropped the explosion its pointer must not be read, so this comes
        // before any look at its lists.
        if (!Holds(explosion)) break;
        // Smoke appears when the life, which began at 3, has come down to 2. With steps of 0.05 it
        // is first seen less than 0.1 below that.
        if (previousSmoke == 0 && !explosion->live3.empty()) {
            ++smokeStarted;
            EXPECT_LE(explosion->life, 2.0f);
            EXPECT_GT(explosion->life, 1.9f);
            EXPECT_EQ(explosion->live3.size(), explosion->live2.size());
            // Exactly 5: the update that starts the smoke does not age it yet. One second before
            // the smoke plus its 5 seconds give the total of about 6 checked at the end.
            EXPECT_EQ(explosion->live3.front()->life, 5.0f);
        }
        previousSmoke = explosion->live3.size();
    }
    EXPECT_EQ(smokeStarted, 1);
    EXPECT_GT(updates * 0.05f, 5.5f);
    EXPECT_LT(updates * 0.05f, 6.5f);
}

// The squatter serves only as an owner that holds most of pool 1.
TEST_F(ParticleManagerTest, AFullPoolGivesBackWhatAnEffectHadAlreadyBorrowed) {
    Effect squatter;
    std::vector<Particle*> held;
    struct Case {
        int kind;
        int variant;
        int leftInPoolOne;
    };
    // Each case leaves one particle fewer than the effect needs, for instance 39 where 40 are
    // asked for, so the spawn fails at the very edge.
    const Case cases[] = {
        {EffectKind::Explosion, 0, 39},  // sparks from pool 0, then 40 of pool 1 do not fit
        {EffectKind::Explosion, 2, 59},  // 60 of pool 1 needed
        {EffectKind::Tracer, 0, 19},     // streaks from pool 0, then 20 flashes
        {EffectKind::RocketTrail, 0, 39}, {EffectKind::ScreenSprite, 0, 0},
    };
    for (const Case& c : cases) {
        held.clear();
        ASSERT_TRUE(ParticlePoolAllocate(&squatter, 1, held, ParticlePoolSize - c.leftInPoolOne));
        // Taken after the squatter has its share, so any extra range found later was left by the
        // failed spawn.
        const std::size_t poolZeroRanges = ParticlePoolRanges(0).size();
        const std::size_t effects = manager.Effects().size();
        EffectParams params = At({0, 0, 0});
        params.variant = c.variant;
        EXPECT_EQ(manager.Spawn(c.kind, params), nullptr) << c.kind;
        EXPECT_EQ(ParticlePoolRanges(0).size(), poolZeroRanges) << c.kind;
        // The one range left is the squatter's own.
        EXPECT_EQ(ParticlePoolRanges(1).size(), 1u) << c.kind;
        EXPECT_EQ(manager.Effects().size(), effects) << c.kind;
        // Releasing by owner empties pool 1 again, so that the next case can take its own share.
        ParticlePoolRelease(&squatter, 1);
    }
}

}  // namespace
