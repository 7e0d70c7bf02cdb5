#include "tests/units/ai/FlatLandBots.h"
#include "units/ai/BotTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using GuardAtAWallsEndTest = FlatLandBotTest;

// A lone guard holds an area of radius 30 with a machine gun, and the player stands still 60 beyond
// its edge, out of the gun's reach: the guard fights from the edge nearest him, where the end of a
// wall stands, known to its steering, or where the wall's end runs 1.85 past the spot, which the
// wall's box keeps the guard over 3 from. Once there it keeps to where it is while the area holds, at
// slow and at fast frame rates, though the wall's box shoves it off the spot or holds it short of it:
// it does not go for the spot within the wall again, round the wall's end and back at every step,
// which at 4 frames a second sent it to and fro 21 times a minute, nor press the wall until it steps
// aside far and comes back.
TEST_F(GuardAtAWallsEndTest, AGuardShovedOffItsSpotAtTheAreasEdgeStaysThere) {
    constexpr float Radius = 30.0f;
    constexpr float Watched = 20.0f;
    constexpr float EdgeReach = 4.0f;
    // Pressed against the wall's end, it may jostle there for a second or two before it holds.
    constexpr float Settling = 2.0f;
    constexpr float WalkLimit = 1.0f;  // the most it moves afterwards, shoves included
    const Vec3 area = {40.0f, 100.0f, 0.0f};
    const Vec3 playerAt = area + Vec3{Radius + 60.0f, -6.0f, 0.0f};
    const Vec3 edge = area + (playerAt - area).Normalized() * Radius;
    const Vec3 wallHalf = {0.45f, 3.05f, 1.3f};
    for (const float depth : {0.05f, 1.85f}) {
        SCOPED_TRACE(depth);
        const Vec3 wallAt = {edge.x + 0.15f, edge.y + wallHalf.y - depth, wallHalf.z};
        AtRatesAndSeeds({4.0f, 8.0f, 30.0f}, [&](float framesPerSecond) {
            Soldier* guard = AddSoldier(1, edge + Vec3{-5.0f, -3.0f, 0.0f});
            Soldier* player = AddSoldier(0, playerAt);
            StartBots();
            PutUpWall(wallAt, wallHalf);
            world.ai.buckets.AddObstacle(wallAt.x, wallAt.y, 0.0f, std::hypot(wallHalf.x, wallHalf.y),
                                         2.0f * wallHalf.z);
            player->playerControlled = 1;
            Arm(guard, MachineGunKind, true);
            guard->body.facing = {1.0f, 0.0f, 0.0f};
            GuardStandingWhereItIs(guard, Radius, area);

            const float frame = 1.0f / framesPerSecond;
            float atTheEdgeFor = -1.0f;  // seconds since it came within reach of the edge
            float moved = 0.0f;
            for (int step = 0; step < static_cast<int>(Watched * framesPerSecond) && !guard->squad->fightsBeyondArea;
                 ++step) {
                const Vec3 before = guard->body.position;
                world.Update(frame);
                const Vec3 at = guard->body.position;
                if (atTheEdgeFor >= Settling) {
                    moved += std::hypot(at.x - before.x, at.y - before.y);
                }
                if (atTheEdgeFor >= 0.0f) {
                    atTheEdgeFor += frame;
                } else if (std::hypot(at.x - edge.x, at.y - edge.y) < EdgeReach) {
                    atTheEdgeFor = 0.0f;
                }
            }
            EXPECT_GE(atTheEdgeFor, Settling) << "it never came to the area's edge";
            EXPECT_LE(moved, WalkLimit) << "it went to and fro at the wall's end";
        });
    }
}

}  // namespace
