#include "tests/units/ai/FlatLandBots.h"
#include "units/ai/AIManager.h"

#include <gtest/gtest.h>

namespace {

class WalledGuardTest : public FlatLandBotTest {};

// A guard leader whose point lies behind a long wall that neither its map nor its steering knows
// walks into the wall, steps aside and back, and walks into it again. It gives that way up: its side
// sends it to another point of its area, and once one lies on its own side of the wall it gets there.
TEST_F(WalledGuardTest, AGuardThatCannotPassAWallGoesToAnotherPointOfItsArea) {
    constexpr float WallFace = 48.0f;                 // the wall's face toward the guard
    constexpr float ArrivalLimit = 15.0f;             // seconds
    const Vec3 area = {44.0f, 50.0f, 0.0f};           // its area of radius 10 reaches past the wall
    const Vec3 behindTheWall = {54.0f, 50.0f, 0.0f};  // within its area
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        MakeLand(seed, 100.0f);
        Soldier* guard = AddSoldier(1, {40.0f, 50.0f, 0.0f});
        StartBots();
        PutUpWall({WallFace + 0.5f, 50.0f, 1.5f}, {0.5f, 30.0f, 2.5f});
        AIManager& ai = world.ai;
        ai.AddGoal(1, HoldAreaGoal, 1, 10.0f, area, true, nullptr, {});
        TeamBrain& brain = ai.brains[1];
        brain.GoalPass();
        Squad& squad = *guard->squad;
        ASSERT_EQ(squad.order, HoldAreaOrder);
        squad.target = behindTheWall;
        squad.Plan(nullptr);
        ASSERT_NE(guard->bot.pathNode, nullptr);

        float arrivedAt = -1.0f;
        bool pressedTheWall = false;
        for (int frame = 0; frame < static_cast<int>(ArrivalLimit / Frame) && arrivedAt < 0.0f; ++frame) {
            world.Update(Frame);
            pressedTheWall = pressedTheWall || guard->body.position.x > WallFace - 1.0f;
            EXPECT_LT(guard->body.position.x, WallFace) << "it never passes the wall";
            // At its path's end the leader stands and looks around.
            if (squad.lookAround > 0) {
                arrivedAt = static_cast<float>(frame) * Frame;
            }
        }
        EXPECT_TRUE(pressedTheWall);
        EXPECT_GE(arrivedAt, 0.0f) << "it never came to a point of its area";
        EXPECT_LT(squad.target.x, WallFace);
        ClearLand();
    }
}

}  // namespace
