#include "tests/units/ai/FlatMap.h"
#include "tests/world/WorldFixture.h"
#include "units/Projectile.h"
#include "units/Soldier.h"
#include "units/ai/AIManager.h"

#include <gtest/gtest.h>

namespace {

// A lone bot of side 1 facing +x in the cell (5, 5) of a grid of 10 x 10 buckets of 10 units, a rock
// in that cell ahead of it and a shot close behind it.
class SteerStepTest : public WorldTest {
protected:
    SteerStepTest() : bot(world.CreateSoldier(0, 1, {55.0f, 55.0f, 0.0f}, 0.0f)) {
        StartOnFlatMap(world, 20);
        BucketGrid& buckets = world.ai.buckets;
        buckets.Reset(10, 10, 10);
        buckets.InsertSquad(bot->squad);
        buckets.AddObstacle(57.0f, 53.0f, 0.0f, 1.0f, 2.0f);
        bot->body.facing = {1.0f, 0.0f, 0.0f};
        shot.position = {52.0f, 58.0f, 0.0f};
        world.ai.watchList.push_back(&shot);
        bot->bot.watched = &shot;
    }

    Soldier* bot;
    Projectile shot;
};

// The bot runs from the shot straight at the rock. Its steering sees what is filed around its squad's
// cell, which trails the bot, and passes the rock on the side of the way it had chosen before the
// dodge: the side vector (0, -1), turned to point from the rock to the bot, gives rock + (0, 11) - bot.
TEST_F(SteerStepTest, ADodgeIntoARockDetoursByTheWayChosenBeforeItWhenTheSquadsCellIsNear) {
    const struct {
        const char* name;
        int squadColumn, squadRow;
        Vec3 direction;
    } cases[] = {
        {"squad's cell beside the rock's", 4, 4, Vec3{2.0f, 9.0f, 0.0f}.Normalized()},
        {"squad's cell two away from the rock's", 3, 3, Vec3{3.0f, -3.0f, 0.0f}.Normalized()},
    };
    for (const auto& c : cases) {
        world.ai.buckets.MoveSquad(bot->squad, c.squadColumn, c.squadRow);
        bot->bot.watched = &shot;
        bot->BotMove(0.1f);
        EXPECT_TRUE(bot->bot.Has(BotState::Avoiding)) << c.name;
        const Vec3 moving = bot->body.moveDirection.Normalized();
        EXPECT_TRUE(Vec3::NearlyEqual(moving, c.direction, 1e-5f)) << c.name << ": " << moving.x << ", " << moving.y;
    }
}

}  // namespace
