#include "tests/units/ai/FlatLandBots.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A guard running east at a wall thinner than its run in a slow frame, which neither its map nor its
// steering knows, its way leading on behind the wall, stepped by the world as the game steps it.
class ThinWallTest : public FlatLandBotTest {
protected:
    static constexpr float WallX = 100.0f;
    static constexpr float HalfThickness = 0.5f;
    static constexpr float HalfLength = 30.0f;
    static constexpr float Watched = 12.0f;
};

TEST_F(ThinWallTest, ARunningGuardNeverPassesThroughAThinWallAtAnyFrameRate) {
    AtRatesAndSeeds({4.0f, 8.0f, 30.0f}, [&](float framesPerSecond) {
        Soldier* guard = AddSoldier(1, {90.0f, 100.0f, 0.0f});
        StartBots();
        PutUpWall({WallX, 100.0f, 1.5f}, {HalfThickness, HalfLength, 2.5f});
        // Its way leads behind the wall, within its area.
        ASSERT_NO_FATAL_FAILURE(SendGuardTo(guard, {94.0f, 100.0f, 0.0f}, {104.0f, 100.0f, 0.0f}));

        const float frame = 1.0f / framesPerSecond;
        float nearest = WallX;
        for (int step = 0; step < static_cast<int>(Watched * framesPerSecond); ++step) {
            const Vec3 before = guard->body.position;
            world.Update(frame);
            const Vec3 after = guard->body.position;
            // Only a way around one of the wall's ends may take it to the far side.
            const bool crossed = (before.x < WallX) != (after.x < WallX);
            const bool alongTheWall =
                std::fabs(before.y - 100.0f) < HalfLength || std::fabs(after.y - 100.0f) < HalfLength;
            ASSERT_FALSE(crossed && alongTheWall) << "through the wall from x " << before.x << " to " << after.x
                                                  << " at " << static_cast<float>(step) * frame << " s";
            nearest = std::fmin(nearest, std::fabs(after.x - WallX));
        }
        EXPECT_LT(nearest, HalfThickness + 1.0f) << "it never came to the wall";
    });
}

}  // namespace
