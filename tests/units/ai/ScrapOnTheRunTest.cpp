#include "physics/BodyParts.h"
#include "physics/PickupPull.h"
#include "tests/units/ai/FlatLandBots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using ScrapOnTheRunTest = FlatLandBotTest;

// A far-reaching soldier runs at a scavenger's pace past a head that lies settled on the land, straight
// over it or a little beside his way: its pull draws the head to him and he takes it as he passes, at
// slow frame rates as at fast ones. On a long frame the head is not left trailing at his back, drawn
// to where he stood when the frame began, nor flung past him, out of his touch.
TEST_F(ScrapOnTheRunTest, ARunnerTakesAPieceHePassesWithinHisPull) {
    constexpr float Settle = 6.0f;   // seconds for thrown pieces to land and their smoke to clear
    constexpr float Run = 13.0f;     // a second, as a scavenger runs to a piece
    constexpr float RunUp = 10.0f;   // from his start to the head, along his way
    constexpr float Passing = 2.0f;  // seconds, to run well past it
    AtRatesAndSeeds({4.0f, 8.0f, 30.0f}, [&](float framesPerSecond) {
        const float frame = 1.0f / framesPerSecond;
        const auto run = [&](float seconds) {
            for (int step = 0; step < static_cast<int>(seconds * framesPerSecond); ++step) {
                world.Update(frame);
            }
        };
        for (const float aside : {0.0f, 1.0f, 2.5f}) {
            SCOPED_TRACE(testing::Message() << "passing " << aside << " beside it");
            // Each run far from the last one's pieces.
            const Vec3 fallsAt = {30.0f, 30.0f + 60.0f * aside, 0.0f};
            Soldier* fallen = AddSoldier(0, fallsAt);
            fallen->health = 0.0f;
            DamageBodyPart(*fallen, "Chest", BodyPartShot, {1.0f, 0.0f, 0.0f}, fallsAt + Vec3{0.0f, 0.0f, 1.0f});
            run(Settle);
            const auto head =
                std::find_if(world.looseScrap.begin(), world.looseScrap.end(), [&](const ScrapPiece* piece) {
                    return piece->bone->name == "Head" && Vec3::Distance(piece->body.position, fallsAt) < 20.0f;
                });
            ASSERT_NE(head, world.looseScrap.end());
            ScrapPiece* piece = *head;
            ASSERT_TRUE(piece->body.resting) << "the head has not settled";
            const Vec3 lies = piece->body.position;
            Soldier* runner = AddSoldier(1, {lies.x - RunUp, lies.y + aside, 0.0f});
            runner->type = FarReachingSoldierType;
            runner->body.onTerrain = 1;
            runner->body.facing = {1.0f, 0.0f, 0.0f};
            runner->SetFacingTarget(runner->body.facing, true);
            world.Update(0.0f);
            ASSERT_GT(PullReach(runner->collision.GetSphere().radius, runner->type), aside + 1.0f);
            runner->body.moveDirection = {1.0f, 0.0f, 0.0f};
            runner->body.moveSpeed = Run;
            run(Passing);
            EXPECT_GT(runner->body.position.x, lies.x + RunUp) << "he did not run past it";
            EXPECT_EQ(world.looseScrap.end(), std::find(world.looseScrap.begin(), world.looseScrap.end(), piece))
                << "the head is at " << piece->body.position.x - runner->body.position.x << ", "
                << piece->body.position.y - runner->body.position.y << ", "
                << piece->body.position.z - runner->body.position.z << " from him";
            runner->body.moveSpeed = 0.0f;
        }
    });
}

}  // namespace
