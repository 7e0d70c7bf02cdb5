#include "tests/units/ai/FlatLandBots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using SquadClockTest = FlatLandBotTest;

// A guard squad standing with nobody to fight, stepped by the world as the game steps it: its side's
// brain moves on a phase every 0.5 s (a goal pass every fourth), the squad thinks once a second (each
// think counts its look-around down by one) and steps its bots ten times a second, or once a frame
// when frames are longer. A frame's time past a period counts towards the next, so that a long frame
// delays the next think no more than a short one: guards look around for three seconds, not nearly
// four, at any frame rate.
TEST_F(SquadClockTest, TheSquadsClocksKeepTheirPeriodsAtAnyFrameRate) {
    constexpr float Watched = 30.0f;
    constexpr float Slack = 1.0f;  // a period that runs out within a frame of the end
    const Vec3 area = {100.0f, 100.0f, 0.0f};
    for (const int framesPerSecond : {4, 5, 6, 8, 12, 15, 30}) {
        for (const unsigned seed : {1u, 2u}) {
            SCOPED_TRACE(testing::Message() << framesPerSecond << " frames a second, seed " << seed);
            MakeLand(seed, 200.0f);
            Soldier* leader = AddSoldier(1, area);
            StartBots();
            GuardStandingWhereItIs(leader, 10.0f, area);
            const int lookAroundAtStart = leader->squad->lookAround;
            const TeamBrain& brain = world.ai.brains[1];

            const float frame = 1.0f / static_cast<float>(framesPerSecond);
            int phases = 0;
            int ticks = 0;
            for (int step = 0; step < static_cast<int>(Watched) * framesPerSecond; ++step) {
                const int phaseBefore = brain.phase;
                const float tickTimerBefore = leader->squad->tickTimer;
                world.Update(frame);
                phases += brain.phase != phaseBefore ? 1 : 0;
                ticks += leader->squad->tickTimer < tickTimerBefore + frame ? 1 : 0;
            }
            const float stepsPerSecond = std::min(10.0f, static_cast<float>(framesPerSecond));
            EXPECT_NEAR(static_cast<float>(lookAroundAtStart - leader->squad->lookAround), Watched, Slack)
                << "thinks in " << Watched << " s";
            EXPECT_NEAR(static_cast<float>(phases), Watched * 2.0f, Slack) << "brain phases in " << Watched << " s";
            EXPECT_NEAR(static_cast<float>(ticks), Watched * stepsPerSecond, Slack)
                << "bot steps in " << Watched << " s";
            ClearLand();
        }
    }
}

}  // namespace
