/*
 * Holds the motion step of a single particle to worked numbers: drag scales the old velocity,
 * gravity is added, and the result moves the position. A table covers the arithmetic, long frames
 * under heavy drag cover the range where one plain step would overshoot, and an ordinary frame is
 * compared without tolerance, so it may not be split into smaller steps.
 */
#include "scene/ParticleIntegrate.h"
#include "scene/Particle.h"

#include <gtest/gtest.h>

namespace {

Particle Moving(Vec3 velocity) {
    Particle particle;
    particle.velocity = velocity;
    return particle;
}

TEST(ParticleIntegrate, DragThenGravityThenTheNewVelocityMovesThePosition) {
    struct Case {
        const char* name;
        Vec3 velocity;
        float gravity, drag, dt;
        Vec3 expectedVelocity;
    };
    const Case cases[] = {
        {"still", {0, 0, 0}, 0.0f, 0.0f, 0.1f, {0, 0, 0}},
        {"gravity pulls down", {0, 0, 0}, 1.0f, 0.0f, 0.5f, {0, 0, -4.9f}},
        {"negative gravity lifts", {0, 0, 0}, -0.1f, 0.0f, 1.0f, {0, 0, 0.98f}},
        // k = |v| 0.09 drag: 10 x 0.09 x 1 = 0.9, so v (1 - 0.9 x 0.1).
        {"drag grows with speed", {10, 0, 0}, 0.0f, 1.0f, 0.1f, {9.1f, 0, 0}},
        // Drag acts on the velocity before gravity is added.
        {"drag before gravity", {0, 0, 10}, 1.0f, 1.0f, 0.1f, {0, 0, 9.1f - 0.98f}},
    };
    for (const Case& c : cases) {
        Particle particle = Moving(c.velocity);
        particle.position = {1, 2, 3};
        ParticleIntegrate(c.dt, particle, c.gravity, c.drag);
        EXPECT_TRUE(Vec3::NearlyEqual(particle.velocity, c.expectedVelocity, 1e-5f)) << c.name;
        // The position moves by the velocity after the step: with gravity 1 over 0.5 s, z goes
        // from 3 to 3 - 4.9 x 0.5 = 0.55.
        const Vec3 expectedPosition = Vec3{1, 2, 3} + c.expectedVelocity * c.dt;
        EXPECT_TRUE(Vec3::NearlyEqual(particle.position, expectedPosition, 1e-5f)) << c.name;
    }
}

TEST(ParticleIntegrate, StrongDragAtTheLongestFrameSlowsWithoutTurningAround) {
    // A fast flame under heavy drag: one plain step of 0.25 s would take away 2.4 times its velocity.
    for (const float drag : {18.0f, 60.0f}) {
        Particle particle = Moving({6, 0, 0});
        float previous = 6.0f;
        for (int frame = 0; frame < 8; ++frame) {
            // Drag 60 gives k = 6 x 0.09 x 60 = 32.4, so one plain step would take away 8.1 times
            // the velocity and reverse it. Instead x has to stay between zero and its previous
            // value.
            ParticleIntegrate(0.25f, particle, 0.0f, drag);
            EXPECT_GE(particle.velocity.x, 0.0f) << "drag " << drag << " frame " << frame;
            EXPECT_LE(particle.velocity.x, previous) << "drag " << drag << " frame " << frame;
            previous = particle.velocity.x;
        }
        EXPECT_GT(particle.position.x, 0.0f);
    }
}

TEST(ParticleIntegrate, OrdinaryFramesTakeExactlyOnePlainStep) {
    Particle particle = Moving({6, 0, 2});
    const float dt = 1.0f / 60.0f;
    const float drag = 18.0f;
    // k is about 10.2 here, so k x dt is about 0.17. The order of operations matters, since
    // EXPECT_EQ below accepts no rounding difference.
    const float k = Vec3{6, 0, 2}.Length() * 0.09f * drag;
    Vec3 expected = Vec3{6, 0, 2} - Vec3{6, 0, 2} * (k * dt);
    expected.z -= 9.8f * dt * -0.02f;
    ParticleIntegrate(dt, particle, -0.02f, drag);
    EXPECT_EQ(particle.velocity.x, expected.x);
    EXPECT_EQ(particle.velocity.z, expected.z);
    EXPECT_EQ(particle.position.x, expected.x * dt);
}

}  // namespace
