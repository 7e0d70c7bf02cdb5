#include "core/Random.h"
#include "scene/ViewBasis.h"
#include "tests/physics/PhysicsWorldFixture.h"
#include "tests/world/terrain/SyntheticTerrain.h"

namespace {

using FireBounce = PhysicsWorldTest;

TEST_F(FireBounce, AFireBlobBouncesOffTheGroundAtHalfItsSpeed) {
    FillTerrain(world.terrain,
                GridLand(
                    8, -100.0f, -100.0f, 200.0f, [](float, float) { return 0.0f; }, [](float, float) { return 0.0f; }));
    UpdateViewBasis({0, 0, 0}, {1, 0, 0});
    SeedGameRandom(3);
    ParticleManager& particles = world.particles;
    particles.Update(0.0f);  // the world's manager becomes the current one
    EffectParams params;
    params.position = {0, 0, 0.5f};
    params.direction = {0.3f, 0, -1};
    Effect* fire = particles.Spawn(EffectKind::Fire, params);
    ASSERT_NE(fire, nullptr);

    // The first step crosses the ground: the velocity is mirrored and halved, the blob stays where
    // the step took it.
    const float dt = 0.1f;
    Vec3 expected = {3, 0, -10 - 9.8f * dt};
    particles.Update(dt);
    EXPECT_NEAR(fire->position.z, 0.5f + expected.z * dt, 1e-5f);
    expected.z = -expected.z;
    EXPECT_TRUE(Vec3::NearlyEqual(fire->velocity, expected * 0.5f, 1e-4f));

    // Moving up from below the ground it meets no surface facing it.
    particles.Update(dt);
    EXPECT_GT(fire->velocity.z, 0.0f);
}

}  // namespace
