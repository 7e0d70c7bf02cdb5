/*
 * Checks two decisions of a side's brain without a world: which reported shots open a look-out
 * goal, and how many bots defend a flag. ReportShot works on the goals the brain already holds, so
 * the order of the reports decides what each one does.
 */
#include "units/ai/TeamBrain.h"

#include <gtest/gtest.h>

namespace {

int EnabledShotGoals(const TeamBrain& brain) {
    int count = 0;
    for (const auto& goal : brain.goals) {
        count += goal->kind == LookAtShotGoal && goal->enabled ? 1 : 0;
    }
    return count;
}

TEST(TeamBrainShots, AShotOpensALookOutGoalUnlessOneCoversIt) {
    struct Case {
        const char* name;
        Vec3 at;
        Vec3 along;
        std::size_t goalsAfter;
    };
    // After the first report (at the origin, shot along +x) one goal looks along -x.
    const Case cases[] = {
        {"no ground-plane direction", {50.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, 1},
        {"near and the same way", {20.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.0f}, 1},
        {"near but the other way", {20.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 2},
        {"far and the same way", {40.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 2},
    };
    for (const Case& c : cases) {
        TeamBrain brain(0, nullptr);
        brain.ReportShot({0.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 0.0f});
        ASSERT_EQ(brain.goals.size(), 1u);
        // The shot was 5 above the ground, but the goal lies on it and looks back against the
        // shot's flight.
        EXPECT_EQ(brain.goals[0]->position.z, 0.0f);
        EXPECT_EQ(brain.goals[0]->direction.x, -1.0f);
        brain.ReportShot(c.at, c.along);
        EXPECT_EQ(brain.goals.size(), c.goalsAfter) << c.name;
    }
}

TEST(TeamBrainShots, TwoOpenLookOutsTakeNoMoreAndAClosedOneIsReused) {
    TeamBrain brain(1, nullptr);
    brain.ReportShot({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    brain.ReportShot({500.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    brain.ReportShot({900.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(brain.goals.size(), 2u);
    // Closing a goal frees its slot: the next report overwrites goal 0 in place, at x 900 and
    // looking along -y, and the list stays at two.
    brain.goals[0]->enabled = false;
    brain.ReportShot({900.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    ASSERT_EQ(brain.goals.size(), 2u);
    EXPECT_EQ(EnabledShotGoals(brain), 2);
    EXPECT_EQ(brain.goals[0]->position.x, 900.0f);
    EXPECT_EQ(brain.goals[0]->direction.y, -1.0f);
}

TEST(TeamBrainFlags, DefendersTakeHalfAndAtMostThreeWhileTheFlagIsHome) {
    struct Case {
        int bots;
        bool home;
        int defenders;
    };
    // Half is rounded down, then capped at 3 while the flag is home: 8 bots give 4, or 3 at home,
    // 7 give 3 either way, and 1 gives none.
    const Case cases[] = {{7, true, 3}, {7, false, 3}, {8, false, 4}, {8, true, 3}, {1, true, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(TeamBrain::FlagDefenders(c.bots, c.home), c.defenders) << c.bots << " " << c.home;
    }
}

}  // namespace
