/*
 * Checks the particle effects that follow or mark shots: smoke trails, flame streams, impact
 * sparks, tracers and falling fire. The tests spawn an effect through the fixture's manager,
 * advance it in fixed steps and read its live particles directly. A common thread is the end of an
 * effect: killing it or running out its life stops emission, but the manager keeps it until its
 * last particles are gone. Pointers to an effect may therefore be read only while the manager
 * still holds it.
 */
#include "model/Bone.h"
#include "model/BonePool.h"
#include "tests/scene/ParticleManagerFixture.h"

#include <algorithm>

namespace {

TEST_F(ParticleManagerTest, TrailsEmitOnTheirIntervalAndRiseSlowly) {
    struct Case {
        int kind;
        float dt;
        int updatesPerParticle;  // the timer must pass the interval, not reach it
        float emittedLife;
        float colourFraction;  // the first drawn fade: emitted life over the particle lifetime
    };
    // After three steps of 0.02 the rocket's timer stands at 0.06 and a particle comes out; the
    // grenade's needs two, at 0.04. Thirty updates thus give 10 and 15 particles. Both kinds fade
    // over a particle lifetime of 1.5, so the grenade's emitted life of 1.0 starts at two thirds.
    const Case cases[] = {
        {EffectKind::RocketTrail, 0.02f, 3, 1.5f, 1.0f},
        {EffectKind::GrenadeTrail, 0.02f, 2, 1.0f, 2.0f / 3.0f},
    };
    for (const Case& c : cases) {
        Effect* trail = manager.Spawn(c.kind, At({0, 0, 5}));
        ASSERT_NE(trail, nullptr) << c.kind;
        EXPECT_EQ(trail->life, c.kind == EffectKind::RocketTrail ? 1.5f : 1.0f);
        for (int i = 1; i <= 30; ++i) {
            manager.Update(c.dt);
            // Integer division gives the expected count. The run covers only 0.6 s, less than
            // either emitted life, so no particle has left and front() is still the first one
            // emitted.
            EXPECT_EQ(trail->live.size(), static_cast<std::size_t>(i / c.updatesPerParticle)) << c.kind << " " << i;
        }
        const Particle& newest = *trail->live.back();
        EXPECT_EQ(newest.life, c.emittedLife);
        EXPECT_EQ(newest.GetScale(), 0.1f);
        EXPECT_NEAR(newest.life / trail->particleLifetime, c.colourFraction, 1e-6f);
        const Particle& oldest = *trail->live.front();
        // Lifted at 0.98 units/s² over the updates since it was emitted.
        const float steps = static_cast<float>(30 - c.updatesPerParticle);
        // Speed grows before the particle moves, so step k lifts it by k times 0.98 dt², and the
        // steps sum to steps * (steps + 1) / 2. For the rocket that is 27 steps, a sum of 378 and
        // a rise of about 0.148.
        EXPECT_NEAR(oldest.position.z - 5.0f, 0.98f * c.dt * c.dt * steps * (steps + 1.0f) / 2.0f, 1e-4f);
        EXPECT_GT(oldest.GetScale(), 0.1f);

        // Once killed it emits no more and goes when its last particle has faded.
        trail->Kill();
        const std::size_t shown = trail->live.size();
        manager.Update(c.dt);
        EXPECT_LE(trail->live.size(), shown);
        // Twenty updates of 0.1 allow 2 s, more than the longest emitted life of 1.5 s.
        EXPECT_GT(UpdatesUntilRemoved(trail, 0.1f, 20), 0) << c.kind;
    }
}

TEST_F(ParticleManagerTest, AFlameStreamEmitsOnePerShotAndItsRingNeverShowsAParticleTwice) {
    auto* stream = SpawnAs<FlameStreamEffect>(EffectKind::FlameStream, At({1, 2, 3}));
    ASSERT_NE(stream, nullptr);
    manager.Update(0.5f);
    EXPECT_TRUE(stream->live.empty());  // nothing without shots

    stream->Emit({10, 0, 0});
    ASSERT_EQ(stream->live.size(), 1u);
    Particle& flame = *stream->live.front();
    EXPECT_TRUE(Vec3::NearlyEqual(flame.position, {1, 2, 3}, 0.0f));
    EXPECT_EQ(flame.velocity.x, 10.0f);
    EXPECT_EQ(flame.GetScale(), 0.05f);
    manager.Update(0.1f);
    EXPECT_LT(flame.velocity.x, 10.0f);  // the air slows it
    // From 0.05 to 0.15 in 0.1 s: the flame grows by one unit of scale a second.
    EXPECT_NEAR(flame.GetScale(), 0.15f, 1e-6f);

    for (int shot = 0; shot < 100; ++shot) stream->Emit({10, 0, 0});
    // No update runs between the shots, so none of the 101 flames can fade. Only the ring's size
    // holds the count at 80, with later shots taking over places already shown.
    EXPECT_EQ(stream->live.size(), 80u);
    std::vector<Particle*> shown = stream->live;
    // adjacent_find compares neighbours only, so the pointers must be sorted for a repeated
    // particle to be found.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end());
}

TEST_F(ParticleManagerTest, ImpactSparksBounceOffTheSurfaceAndLastASecond) {
    struct Case {
        const char* name;
        Vec3 direction, normal;
        float meanAlongNormal;  // sign of the sparks' mean velocity along the normal
    };
    const Case cases[] = {
        // Head on, the bounce points back into the surface: sparks start mostly inwards.
        {"head on", {0, 0, -1}, {0, 0, 1}, -1.0f},
        {"grazing", {1, 0, -0.2f}, {0, 0, 1}, 1.0f},
    };
    for (const Case& c : cases) {
        EffectParams params = At({0, 0, 0});
        params.direction = Vec3{c.direction}.Normalized();
        params.normal = c.normal;
        Effect* impact = manager.Spawn(EffectKind::BulletImpact, params);
        ASSERT_NE(impact, nullptr);
        ASSERT_EQ(impact->live.size(), 5u) << c.name;
        EXPECT_EQ(impact->life, 0.0f);
        float along = 0.0f;
        for (const Particle* spark : impact->live) {
            EXPECT_NEAR(spark->velocity.Length(), 6.0f, 1e-4f) << c.name;
            along += Vec3::Dot(spark->velocity, c.normal);
        }
        // The product is positive when the sum has the expected sign: a negative sum times -1 for
        // head on, a positive sum times 1 for grazing.
        EXPECT_GT(along * c.meanAlongNormal, 0.0f) << c.name;
        Run(0.1f, 9);
        EXPECT_TRUE(Holds(impact)) << c.name;
        Run(0.1f, 3);
        EXPECT_FALSE(Holds(impact)) << c.name;
    }
}

TEST_F(ParticleManagerTest, TracerStreaksLiveUntilKilledAndFlashesShrinkAwayInAnEighthOfASecond) {
    auto* tracer = SpawnAs<TracerEffect>(EffectKind::Tracer, At({0, 0, 1}));
    ASSERT_NE(tracer, nullptr);
    Particle* streak = tracer->Emit({100, 0, 0});
    ASSERT_EQ(tracer->live, std::vector<Particle*>{streak});
    EXPECT_TRUE(Vec3::NearlyEqual(streak->velocity, {100, 0, 0}, 0.0f));
    ASSERT_EQ(tracer->liveFlashes.size(), 1u);
    const Particle& flash = *tracer->liveFlashes.front();

    // A flash starts with 0.125 s of life and its scale is the share left, so one step of 0.0625
    // leaves half. The second step brings it to exactly 0, and it takes the third to remove it.
    // Sixteenths are exact in floating point, which is why exact comparisons work here.
    manager.Update(0.0625f);
    EXPECT_EQ(flash.life, 0.0625f);
    EXPECT_EQ(flash.GetScale(), 0.5f);
    manager.Update(0.0625f);
    manager.Update(0.0625f);
    EXPECT_TRUE(tracer->liveFlashes.empty());
    EXPECT_EQ(tracer->live.size(), 1u);  // the streak waits for its bullet

    streak->Kill();
    tracer->Kill();
    EXPECT_EQ(UpdatesUntilRemoved(tracer, 0.01f, 5), 2);  // the streak leaves, then the tracer
}

TEST_F(ParticleManagerTest, AFireBlobFallsTrailingFlamesForThreeSeconds) {
    EffectParams params = At({0, 0, 50});
    params.direction = {1, 0, 0};
    auto* fire = SpawnAs<FireEffect>(EffectKind::Fire, params);
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(Vec3::NearlyEqual(fire->velocity, {10, 0, 0}, 0.0f));
    Run(0.02f, 10);
    EXPECT_EQ(fire->live.size(), 5u);  // every 0.03 s: the second update of each pair passes it
    EXPECT_LT(fire->velocity.z, 0.0f);
    // Ten units a second for 0.2 s would be 2, so the bound leaves room for some slowing.
    EXPECT_GT(fire->position.x, 1.5f);
    // With the ten updates above this makes 151, or 3.02 s, one step beyond the three seconds so
    // that rounding cannot leave a sliver of life.
    Run(0.02f, 141);
    EXPECT_EQ(fire->life, 0.0f);
    // One flame per 0.04 s, each lasting 0.6 s, is about 15 at a time; the bound leaves some
    // slack.
    EXPECT_LE(fire->live.size(), 20u);
    const int removedAfter = UpdatesUntilRemoved(fire, 0.02f, 100);
    EXPECT_GT(removedAfter, 0);
    EXPECT_LE(removedAfter * 0.02f, 0.65f);  // the last flames fade within their 0.6 s
}

TEST_F(ParticleManagerTest, AGrenadeTrailStuckToAnObjectFollowsItUntilKilled) {
    auto* trail = SpawnAs<GrenadeTrailEffect>(EffectKind::GrenadeTrail, At({0, 0, 0}));
    ASSERT_NE(trail, nullptr);
    Bone* object = NewBone();
    object->SetPosition({5, 0, 0}, false);
    // The point is given in world space while the object stands at (5, 0, 0), so the trail keeps
    // the offset (1, 0, 1). When the object moves to (10, 2, 0), the trail belongs at (11, 2, 1).
    trail->Attach(object, {6, 0, 1});
    object->SetPosition({10, 2, 0}, false);
    manager.Update(0.04f);
    EXPECT_TRUE(Vec3::NearlyEqual(trail->position, {11, 2, 1}, 1e-5f));
    ASSERT_EQ(trail->live.size(), 1u);  // its flame keeps the trail alive after the kill

    trail->Kill();
    // The kill must let go of the object, since the trail lives on while its flame fades and the
    // object may be freed before then.
    EXPECT_EQ(trail->attached, nullptr);
    object->SetPosition({20, 0, 0}, false);
    manager.Update(0.01f);
    EXPECT_TRUE(Vec3::NearlyEqual(trail->position, {11, 2, 1}, 1e-5f));
    FreeBone(object);
}

}  // namespace
