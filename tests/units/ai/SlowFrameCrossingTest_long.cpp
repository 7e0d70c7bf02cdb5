#include "scene/CameraPair.h"
#include "tests/units/ai/BattleFixture_host.h"
#include "tests/units/ai/BattleGame_host.h"
#include "tests/units/ai/FightWatch_host.h"
#include "tests/units/ai/HeadlessBattle_host.h"
#include "units/PlayerController.h"

#include <gtest/gtest.h>

namespace {

// The land02 Slayer game with a player who never touches the controls, as a slow machine steps it:
// at 4 to 12 frames a second a soldier's step is longer than two soldiers are wide, and still no two
// soldiers pass through each other in three minutes of fighting.
struct SlowFrameGame {
    unsigned seed;
    int framesPerSecond;
};
class SlowFrameCrossingTest : public BattleTest, public testing::WithParamInterface<SlowFrameGame> {};

TEST_P(SlowFrameCrossingTest, NoSoldierPassesThroughAnother) {
    const float frame = 1.0f / static_cast<float>(GetParam().framesPerSecond);
    constexpr int Minutes = 3;
    CameraPair cameraPair;
    ASSERT_TRUE(LoadSlayerLand02(cameraPair, GetParam().seed));
    ScreenRules screen(world, cameraPair, GetParam().seed);
    PlayerController::Instance().SetInputEnabled(true);
    CrossingWatch crossings;
    for (int step = 0; step < Minutes * 60 * GetParam().framesPerSecond; ++step) {
        crossings.BeforeFrame(world);
        GameFrame(cameraPair, screen.rules, frame);
        crossings.AfterFrame(world);
    }
    EXPECT_EQ(crossings.crossings, 0) << crossings.last;
}

// One suite a game, so that the test runner runs them side by side. Each of them once had soldiers
// pass through each other: members walked through their leaders, held at a third soldier or pushed
// out of it across one they had passed.
INSTANTIATE_TEST_SUITE_P(Seed2At4, SlowFrameCrossingTest, testing::Values(SlowFrameGame{2u, 4}));
INSTANTIATE_TEST_SUITE_P(Seed8At4, SlowFrameCrossingTest, testing::Values(SlowFrameGame{8u, 4}));
INSTANTIATE_TEST_SUITE_P(Seed3At4, SlowFrameCrossingTest, testing::Values(SlowFrameGame{3u, 4}));
INSTANTIATE_TEST_SUITE_P(Seed2At6, SlowFrameCrossingTest, testing::Values(SlowFrameGame{2u, 6}));
INSTANTIATE_TEST_SUITE_P(Seed8At6, SlowFrameCrossingTest, testing::Values(SlowFrameGame{8u, 6}));
INSTANTIATE_TEST_SUITE_P(Seed3At6, SlowFrameCrossingTest, testing::Values(SlowFrameGame{3u, 6}));
// Soldiers that passed by each other at the edge of the reach, or turned as they walked, went
// through each other by the sway of their spheres.
INSTANTIATE_TEST_SUITE_P(Seed4At4, SlowFrameCrossingTest, testing::Values(SlowFrameGame{4u, 4}));
INSTANTIATE_TEST_SUITE_P(Seed5At4, SlowFrameCrossingTest, testing::Values(SlowFrameGame{5u, 4}));
INSTANTIATE_TEST_SUITE_P(Seed6At6, SlowFrameCrossingTest, testing::Values(SlowFrameGame{6u, 6}));
INSTANTIATE_TEST_SUITE_P(Seed39At6, SlowFrameCrossingTest, testing::Values(SlowFrameGame{39u, 6}));
// Soldiers went through each other after their contacts: pushed out of walls and crates, or
// landing on the ground.
INSTANTIATE_TEST_SUITE_P(Seed9At4, SlowFrameCrossingTest, testing::Values(SlowFrameGame{9u, 4}));
INSTANTIATE_TEST_SUITE_P(Seed32At4, SlowFrameCrossingTest, testing::Values(SlowFrameGame{32u, 4}));
INSTANTIATE_TEST_SUITE_P(Seed26At8, SlowFrameCrossingTest, testing::Values(SlowFrameGame{26u, 8}));
INSTANTIATE_TEST_SUITE_P(Seed10At12, SlowFrameCrossingTest, testing::Values(SlowFrameGame{10u, 12}));

}  // namespace
