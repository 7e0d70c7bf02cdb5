/*
 * Samples the intro's timing functions and its colour blend at chosen points and compares the
 * results with written-out values. Each call is given its time or blend factor as an argument and
 * nothing is set up between calls, so no check depends on the order of the others.
 */
#include "frontend/IntroTimeline.h"

#include <gtest/gtest.h>

namespace {

using namespace IntroTimeline;

TEST(IntroTimeline, GoalVelocitySumsEveryWindowThatHoldsTheTime) {
    struct Case {
        float t;
        Vec3 v;
    };
    const Case cases[] = {{0.2f, {0, 0, 0}},    {0.5f, {-2, -3, -1.5f}}, {2.0f, {-2, -1.5f, -0.5f}},
                          {2.5f, {0, 1.5f, 1}}, {3.0f, {-2, -0.5f, 0}},  {5.0f, {-1.25f, -0.5f, 2}}};
    for (const Case& c : cases) {
        const Vec3 v = GoalVelocity(c.t);
        EXPECT_FLOAT_EQ(v.x, c.v.x) << c.t;
        EXPECT_FLOAT_EQ(v.y, c.v.y) << c.t;
        EXPECT_FLOAT_EQ(v.z, c.v.z) << c.t;
    }
}

TEST(IntroTimeline, FadesReachBlackAtThePhaseEnds) {
    struct Case {
        bool first;
        float t, fade;
    };
    // A fade of 1 is full black, so the first phase must start and end at 1 and hold it past the
    // end, as at 12.
    const Case cases[] = {{true, 0.0f, 1.0f},  {true, 0.325f, 0.5f}, {true, 5.0f, 0.0f},
                          {true, 9.65f, 0.5f}, {true, 10.0f, 1.0f},  {true, 12.0f, 1.0f},
                          {false, 0.0f, 0.0f}, {false, 15.3f, 0.0f}, {false, 16.0f, 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(Fade(c.first, c.t), c.fade, 1e-5f) << c.first << " " << c.t;
}

TEST(IntroTimeline, CameraStandsStillWhileThePlateIsShown) {
    struct Case {
        float t, pace, plate;
    };
    // The falling values are squares, 0.81 of 0.9 and 0.275625 of 0.525, and the pace is 0 by the
    // time the plate is fully shown at 8.8.
    const Case cases[] = {{0.0f, 1.0f, 0.0f},  {7.6f, 0.81f, 0.0f}, {8.1f, 0.275625f, 0.5f}, {8.8f, 0.0f, 1.0f},
                          {11.5f, 0.0f, 1.0f}, {12.0f, 0.0f, 0.5f}, {13.0f, 0.5f, 0.0f},     {20.0f, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(PaceFactor(c.t), c.pace, 1e-4f) << c.t;
        EXPECT_NEAR(PlateAlpha(c.t), c.plate, 1e-4f) << c.t;
    }
}

TEST(IntroTimeline, SecondPhaseKeysAndSwirl) {
    EXPECT_FLOAT_EQ(SecondPhaseKey(3.9f).position.x, 8.0f);
    EXPECT_FLOAT_EQ(SecondPhaseKey(4.0f).position.y, 16.0f);
    EXPECT_FLOAT_EQ(SecondPhaseKey(8.9f).target.z, -2.3f);
    EXPECT_FLOAT_EQ(SecondPhaseKey(9.0f).position.y, 12.0f);
    EXPECT_FLOAT_EQ(SwirlSpread(2.0f), 3.0f);
    EXPECT_FLOAT_EQ(SwirlSpread(8.0f), 0.0f);
    EXPECT_FLOAT_EQ(SwirlSpread(14.5f), 4.0f);
    EXPECT_FLOAT_EQ(SwirlTwist(4.0f), 0.0f);
    EXPECT_FLOAT_EQ(SwirlTwist(5.25f), 1.75f * 1.75f);
    EXPECT_NEAR(SwirlTwist(12.0f), 3.0f * 3.14159265f, 1e-4f);
}

TEST(IntroTimeline, LerpArgbBlendsEachByteAlone) {
    // Half of 0xFF is 127.5, and the fraction is dropped to give 0x7F.
    EXPECT_EQ(LerpArgb(0x00000000u, 0xFF000000u, 0.5f), 0x7F000000u);
    EXPECT_EQ(LerpArgb(0x10203040u, 0x30405060u, 0.5f), 0x20304050u);
    EXPECT_EQ(LerpArgb(0xFFFFFFFFu, 0x00000000u, 1.0f), 0x00000000u);
    // Factor 0 must give back the first colour exactly, even where neighbouring bytes run in
    // opposite directions.
    EXPECT_EQ(LerpArgb(0x00FF00FFu, 0xFF00FF00u, 0.0f), 0x00FF00FFu);
}

}  // namespace
