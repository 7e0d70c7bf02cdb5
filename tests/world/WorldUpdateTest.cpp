/*
 * Runs whole world updates and compares the steps reported to the recorder with the expected list,
 * including the time each one gets. The fixture supplies the populated world. The remaining tests
 * cover pausing, removal of fallen items and the two clocks.
 */
#include "tests/world/WorldUpdateFixture.h"

#include <algorithm>

namespace {

TEST_F(WorldUpdateTest, StepsRunInFrameOrderWithTheirTimes) {
    world.Update(0.1f);
    EXPECT_EQ(Expected(0.1f, 0.1f, 0.1f, true), recorder.calls);
    EXPECT_EQ(0.1f, world.physics.dt);
    // The view follows the player's soldier where this frame's step left it (it falls in the air).
    EXPECT_EQ(player->GetPosition().z, world.viewPoint.z);
    // The soldier was created at height 3, so a lower view point shows that it is read after the
    // physics step.
    EXPECT_LT(world.viewPoint.z, 3.0f);
    EXPECT_NEAR(0.3f + 0.1f * 0.0333f, world.timeOfDay, 1e-6f);
    // Everything made before the update was sent to the renderer once, soldiers first.
    EXPECT_EQ((std::vector<int>{1, 8, 4, 16, 2}), renderer.requests);
    EXPECT_TRUE(world.visibility->IsDirty());
}

TEST_F(WorldUpdateTest, APausedWorldStepsWithZero) {
    world.SetSimulationRunning(false);
    world.Update(0.1f);
    // Pausing zeroes the simulation's time, but the first-person view still gets the full 0.1 and
    // the day goes on.
    EXPECT_EQ(Expected(0.1f, 0.0f, 0.0f, true), recorder.calls);
    EXPECT_EQ(0.1f, world.physics.dt);
    EXPECT_NEAR(0.3f + 0.1f * 0.0333f, world.timeOfDay, 1e-6f);
}

TEST_F(WorldUpdateTest, ItemsBelowTheWorldAreRemovedAfterThePass) {
    Weapon* deep = world.CreateWeapon(2, 1);
    world.AddDroppedWeapon(deep);
    deep->SetPosition({0, 0, -100.5f});
    // Exactly -100 is still inside the world. Only items below it go.
    weapon->SetPosition({0, 0, -100.0f});
    grenade->SetPosition({0, 0, -101.0f});
    world.Update(0.1f);
    EXPECT_EQ((std::vector<Weapon*>{weapon}), world.droppedWeapons);
    EXPECT_EQ(0, std::count(world.weapons.begin(), world.weapons.end(), deep));
    EXPECT_EQ(1, std::count(world.weapons.begin(), world.weapons.end(), weapon));
    EXPECT_TRUE(world.droppedGrenades.empty());
    EXPECT_TRUE(world.grenadePickups.empty());
    const auto stepped = [&](UpdateStep step) {
        return std::count_if(recorder.calls.begin(), recorder.calls.end(),
                             [&](const Call& c) { return c.step == step; });
    };
    EXPECT_EQ(1, stepped(UpdateStep::DroppedWeapon));
    EXPECT_EQ(0, stepped(UpdateStep::DroppedGrenade));
}

TEST_F(WorldUpdateTest, TimeOfDayWrapsOnce) {
    world.timeOfDay = 0.99f;
    world.Update(1.0f);
    EXPECT_NEAR(0.0233f, world.timeOfDay, 1e-5f);
    world.timeOfDay = 0.99f;
    world.Update(100.0f);
    // 0.99 + 3.33 is 4.32, and one wrap takes off just 1.
    EXPECT_NEAR(3.32f, world.timeOfDay, 1e-4f);
}

TEST_F(WorldUpdateTest, TheGameClockRunsInSlayerAndFlagGames) {
    world.Update(0.5f);
    EXPECT_EQ(0.0f, world.gameClock);
    world.setup.gameType = GameFlag;
    world.Update(0.5f);
    // Half a second adds 15, so the clock counts 30 per second.
    EXPECT_EQ(15.0f, world.gameClock);
    world.SetSimulationRunning(false);
    world.Update(0.5f);
    EXPECT_EQ(15.0f, world.gameClock);
}

}  // namespace
