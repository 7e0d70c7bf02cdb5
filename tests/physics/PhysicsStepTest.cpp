#include "physics/PhysicsSystem.h"
#include "tests/physics/PhysicsWorldFixture.h"
#include "tests/world/terrain/SyntheticTerrain.h"
#include "world/GenericObject.h"

#include <cstdint>

namespace {

// A millisecond clock that moves on by a set step each time it is read.
uint32_t fakeNow = 0;
uint32_t fakeStep = 0;
uint32_t FakeClock() {
    const uint32_t now = fakeNow;
    fakeNow += fakeStep;
    return now;
}

class PhysicsStepTest : public PhysicsWorldTest {
protected:
    PhysicsStepTest() {
        world.physics.clock = FakeClock;
        fakeNow = 0;
        fakeStep = 1;
        world.physics.dt = 0.01f;
    }
};

}  // namespace

TEST_F(PhysicsStepTest, StagesRunRoundRobinUntilTheBudgetIsSpent) {
    PhysicsSystem& physics = world.physics;
    // The start reads the clock once and every stage once at its end: with 1 ms per reading and a
    // budget of 2.5 ms, the third stage of each step finds the budget spent.
    const uint32_t nextAfter[] = {3, 6, 2, 5, 1};
    for (uint32_t next : nextAfter) {
        physics.Step(true, 2.5);
        EXPECT_EQ(next, physics.nextStage);
    }
    // Without enforcement all seven run once and the rotation comes back where it was.
    physics.enforceBudget = 0;
    const uint32_t before = physics.nextStage;
    const uint32_t reads = fakeNow;
    physics.Step(false, 0.0);
    EXPECT_EQ(before, physics.nextStage);
    EXPECT_EQ(reads + 8, fakeNow);
}

TEST_F(PhysicsStepTest, ATinyBudgetRunsNothing) {
    world.physics.nextStage = 4;
    world.physics.Step(true, 0.000001);
    EXPECT_EQ(4u, world.physics.nextStage);
    EXPECT_EQ(0u, fakeNow);
    world.Update(0.0f);
    EXPECT_EQ(4u, world.physics.nextStage);
    EXPECT_EQ(0.0, world.physics.budgetMs);
}

TEST_F(PhysicsStepTest, TheBudgetSurvivesTheTimerWrap) {
    PhysicsSystem& physics = world.physics;
    fakeNow = 0xFFFFFFFEu;
    fakeStep = 1;
    physics.Step(true, 2.5);
    EXPECT_EQ(3u, physics.nextStage);
    EXPECT_FALSE(physics.RunStage(7));
}

TEST(VehicleSubStepTest, FrameTimesBecomeSubSteps) {
    struct Case {
        float frame;
        std::size_t count;
        float last;
    };
    const Case cases[] = {
        {0.25f, 34, 0.001f},  // capped at 0.1: 33 of 0.003 and one of about 0.001
        {0.003f, 2, 0.0f},    // exactly one sub-step leaves a second of length 0
        {0.0f, 1, 0.0f},
        {0.01f, 4, 0.001f},
    };
    for (const Case& c : cases) {
        const std::vector<float> steps = VehicleSubSteps(c.frame);
        ASSERT_EQ(c.count, steps.size()) << c.frame;
        EXPECT_NEAR(c.last, steps.back(), 1e-5f) << c.frame;
        for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
            EXPECT_EQ(0.003f, steps[i]);
        }
    }
}

TEST_F(PhysicsStepTest, LooseBodiesFallOntoTheGroundAndRest) {
    // Flat ground at height 0.
    FillTerrain(world.terrain,
                GridLand(
                    8, -10.0f, -10.0f, 20.0f, [](float, float) { return 0.0f; }, [](float, float) { return 0.0f; }));
    RigidBody body;
    body.position = {0, 0, 0.05f};
    body.restitution = 0.5f;
    body.velocity = {0, 0, -4};
    world.physics.StepLooseBody(0.02f, body);
    EXPECT_EQ(0.0f, body.position.z);
    EXPECT_NEAR(0.5f * (4 + 0.196f), body.velocity.z, 1e-5f);  // reflected, times restitution
    EXPECT_FALSE(body.resting);

    body.position.z = -0.01f;
    body.velocity = {0, 0, -0.1f};
    world.physics.StepLooseBody(0.02f, body);
    EXPECT_TRUE(body.resting);
    EXPECT_EQ(0.0f, body.velocity.z);
    body.position.z = 5;
    world.physics.StepLooseBody(0.02f, body);
    EXPECT_EQ(5.0f, body.position.z);  // a resting body is left alone
}
