/*
 * Exercises the particle manager from spawning to removal, and the links a world sets up around
 * it. The fixture tests follow effects by address through updates and read the particle count and
 * the lent pool ranges as evidence. The world tests drive smoke through World::Update and compare
 * each puff with a reference that the test ages itself, by exact equality. Both sides must
 * therefore do the same arithmetic in the same order.
 */
#include "core/ConsoleHooks.h"
#include "scene/Particle.h"
#include "scene/ParticleIntegrate.h"
#include "scene/ParticlePools.h"
#include "scene/ParticleSceneLinks.h"
#include "tests/scene/ParticleManagerFixture.h"
#include "world/World.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

TEST_F(ParticleManagerTest, UnknownKindsSpawnNothing) {
    for (const int kind : {-1, 8, 100}) {
        // The list is checked after each refusal, so a null result that still left an effect
        // behind would show up with its kind.
        EXPECT_EQ(manager.Spawn(kind, At({0, 0, 0})), nullptr) << kind;
        EXPECT_TRUE(manager.Effects().empty()) << kind;
    }
}

TEST_F(ParticleManagerTest, EffectsLiveWhileTheyEmitOrShowParticles) {
    Effect* trail = manager.Spawn(EffectKind::RocketTrail, At({0, 0, 0}));
    ASSERT_NE(trail, nullptr);
    trail->Kill();
    // Holds compares addresses without reading the effect, so the pointer may be passed on after
    // the manager has removed it.
    EXPECT_EQ(UpdatesUntilRemoved(trail, 0.01f, 3), 1);  // nothing shown, nothing emitting

    trail = manager.Spawn(EffectKind::RocketTrail, At({0, 0, 0}));
    // One update of 0.06 s is enough for the trail to emit exactly one particle, which then has to
    // keep the killed effect alive.
    Run(0.06f, 1);
    ASSERT_EQ(trail->live.size(), 1u);
    trail->Kill();
    Run(0.5f, 2);
    EXPECT_TRUE(Holds(trail));  // its particle still fades
    // After the 1 s already run, the particle has at most four updates of 0.5 s left to fade. A
    // result of -1 would mean that the effect is still held.
    EXPECT_GT(UpdatesUntilRemoved(trail, 0.5f, 4), 0);
}

TEST_F(ParticleManagerTest, TheParticleCountHoldsSpheresAndEffectsBeforeThisUpdatesRemovals) {
    ConsoleHooks::Open();
    ConsoleHooks::SetInt("particlecount", 0);
    ConsoleHooks::SetShown("particlecount", true);
    manager.AddExplosionSphere({0, 0, 0});
    Effect* trail = manager.Spawn(EffectKind::RocketTrail, At({0, 0, 0}));
    ASSERT_NE(trail, nullptr);
    trail->Kill();
    manager.Update(0.01f);
    // One sphere and one killed trail make 2, although the trail goes in this same update. The
    // next update counts the sphere alone.
    EXPECT_EQ(ConsoleHooks::ShownLines(), std::vector<std::string>{"particlecount: 2"});
    manager.Update(0.01f);
    EXPECT_EQ(ConsoleHooks::ShownLines(), std::vector<std::string>{"particlecount: 1"});
    ConsoleHooks::Close();
}

TEST_F(ParticleManagerTest, ASecondManagerSharesThePoolsAndTheLastOneFreesThem) {
    {
        ParticleManager other;
        // The inner manager spawns first and so gets the particles from 0 to 40; the fixture's
        // manager gets the range after them. This order is what the check on the first index
        // relies on.
        ASSERT_NE(other.Spawn(EffectKind::RocketTrail, At({0, 0, 0})), nullptr);
        ASSERT_NE(manager.Spawn(EffectKind::RocketTrail, At({0, 0, 0})), nullptr);
        EXPECT_EQ(ParticlePoolRanges(1).size(), 2u);
    }
    // The other manager's effect gave its particles back; this one's are still lent.
    EXPECT_EQ(ParticlePoolRanges(1).size(), 1u);
    // The surviving range keeps its place: releasing 0 to 40 does not move the particles that are
    // still lent, since effects hold pointers to them.
    EXPECT_EQ(ParticlePoolRanges(1).front().first, 40);
}

}  // namespace

TEST(ParticleWorldLinksTest, ADeadWorldLeavesNoCullingObjectOrCurrentManager) {
    {
        World world{nullptr};
        // Updating makes this manager the current one, so the null checks after the scope show
        // that the destructor cleared it.
        world.particles.Update(0.0f);
        ASSERT_EQ(world.visibility, GetParticleCulling());
        ASSERT_EQ(&world.particles, CurrentParticleManager());
    }
    EXPECT_EQ(nullptr, GetParticleCulling());
    EXPECT_EQ(nullptr, CurrentParticleManager());
    // With no culling object left, nothing counts as culled.
    EXPECT_FALSE(ParticleCulled({0, 0, 0}));
}

// Smoke feels no drag: its short ageing must match the general particle step to the bit, at any
// speed and over frame times that would split a step with drag.
TEST(ParticleWorldLinksTest, SmokeMovesAsTheGeneralParticleStepMovesIt) {
    const Vec3 velocities[] = {{0, 0, 0}, {0.3f, -0.2f, 0.05f}, {-40, 25, 90}, {1e4f, 0, -3e3f}};
    const float frames[] = {1.0f / 60.0f, 0.1f, 0.7f};
    World world{nullptr};
    std::vector<Particle> expected;
    for (const Vec3& velocity : velocities) {
        world.particles.AddSmoke({1, 2, 3}, velocity, {1, 1, 1}, 0.2f);
        // The reference is used only within this pass, because the next emplace_back may move the
        // elements.
        Particle& reference = expected.emplace_back();
        reference.position = {1, 2, 3};
        reference.velocity = velocity;
    }
    for (const float dt : frames) {
        world.Update(dt);
        for (Particle& reference : expected) ParticleIntegrate(dt, reference, -0.1f, 0.0f);
        // The frames add up to about 0.82 s, well under the three seconds a puff lives, so none
        // runs out and index i names the same puff on both sides.
        ASSERT_EQ(world.particles.smoke.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const SmokePuff& puff = world.particles.smoke[i];
            const Vec3 p = expected[i].position, v = expected[i].velocity;
            EXPECT_TRUE(puff.position.x == p.x && puff.position.y == p.y && puff.position.z == p.z) << i << " " << dt;
            EXPECT_TRUE(puff.velocity.x == v.x && puff.velocity.y == v.y && puff.velocity.z == v.z) << i << " " << dt;
        }
    }
}

// A puff a frame, each living three seconds: every frame the oldest run out and go while the rest,
// older and younger, keep ageing in their order, exactly as each puff ages on its own.
TEST(ParticleWorldLinksTest, RunOutPuffsGoWhileTheOthersKeepAgeingInOrder) {
    struct Reference {
        Particle motion;
        float timer = SmokePuff::SmokeTime;
        float rotation = 0.0f;
        float tag;
    };
    World world{nullptr};
    std::vector<Reference> expected;
    const float frames[] = {0.7f, 0.7f, 1.0f / 60.0f, 0.7f, 0.9f, 0.7f, 0.5f, 1.3f, 0.7f, 0.7f, 0.2f, 0.7f};
    for (std::size_t frame = 0; frame < std::size(frames); ++frame) {
        const float tag = static_cast<float>(frame);
        const Vec3 velocity = {tag, -0.5f * tag, 0.25f};
        world.particles.AddSmoke({tag, 2, 3}, velocity, {tag, 1, 1}, 0.2f);
        Reference& added = expected.emplace_back();
        added.motion.position = {tag, 2, 3};
        added.motion.velocity = velocity;
        // The frame number also goes into the puff's red, which ageing leaves alone, so the colour
        // check below tells which puff is at each place.
        added.tag = tag;
        const float dt = frames[frame];
        world.Update(dt);
        // Puffs that have run out go before the ageing, so each stays one update at timer zero.
        // Puff 0 has about 0.883 left after frame 3, reaches zero in the 0.9 s of frame 4 and goes
        // in frame 5. The 1.3 s of frame 7 runs out puffs 2, 3 and 4 together, so frame 8 removes
        // three at once.
        expected.erase(
            std::remove_if(expected.begin(), expected.end(), [](const Reference& puff) { return puff.timer == 0.0f; }),
            expected.end());
        for (Reference& puff : expected) {
            ParticleIntegrate(dt, puff.motion, -0.1f, 0.0f);
            // Clamping gives exactly 0.0f, which the removal test above compares for.
            puff.timer = std::max(0.0f, puff.timer - dt);
            puff.rotation += 3.0f * dt;
        }
        ASSERT_EQ(world.particles.smoke.size(), expected.size()) << frame;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const SmokePuff& puff = world.particles.smoke[i];
            const Reference& want = expected[i];
            const Vec3 p = want.motion.position, v = want.motion.velocity;
            SCOPED_TRACE(testing::Message() << "frame " << frame << " puff " << i);
            EXPECT_EQ(puff.colour.x, want.tag);
            EXPECT_TRUE(puff.position.x == p.x && puff.position.y == p.y && puff.position.z == p.z);
            EXPECT_TRUE(puff.velocity.x == v.x && puff.velocity.y == v.y && puff.velocity.z == v.z);
            EXPECT_EQ(puff.timer, want.timer);
            EXPECT_EQ(puff.rotation, want.rotation);
        }
    }
}
