#include "units/ai/SquadKeeping.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FollowLeaderTest, RunsBeyondTheSpacingUntilWithinHalfOfIt) {
    bool catchingUp = false;
    const Vec3 leader = {0, 0, 0};
    const struct {
        float distance;
        FollowAction action;
    } walk[] = {
        {10.0f, FollowAction::Stay},         // spacing 100 (squared): close enough
        {10.1f, FollowAction::RunToLeader},  // beyond it
        {8.0f, FollowAction::RunToLeader},   // 64 > 50: keeps running
        {7.0f, FollowAction::Stay},          // within half
        {9.0f, FollowAction::Stay},
    };
    for (const auto& w : walk) {
        const FollowStep step = FollowLeader({w.distance, 0, 5}, leader, false, 100.0f, catchingUp);
        EXPECT_EQ(step.action, w.action) << w.distance;
        if (step.action == FollowAction::RunToLeader) {
            EXPECT_TRUE(Vec3::NearlyEqual(step.direction, {-w.distance, 0, 0}, 1e-5f));
        }
    }
    catchingUp = false;
    EXPECT_EQ(FollowLeader({24, 0, 0}, leader, true, 100.0f, catchingUp).action, FollowAction::Engage);
    EXPECT_EQ(FollowLeader({26, 0, 0}, leader, true, 100.0f, catchingUp).action, FollowAction::RunToLeader);
}

// A member closing in bare-handed is kept by where its target stands, within twice the fighting
// spacing (squared, about 35.4), on its way out; called back, it runs until within half the spacing.
TEST(FollowLeaderTest, AStrikingMemberIsKeptByItsTargetUntilCalledBack) {
    const Vec3 leader = {0, 0, 0};
    const struct {
        float member;
        float target;
        bool catchingUp;
        FollowAction action;
    } cases[] = {
        {27.0f, 29.0f, false, FollowAction::Engage},       // beyond its own spacing on its last steps
        {20.0f, 35.0f, false, FollowAction::Engage},       // its target within the stretched spacing
        {20.0f, 36.0f, false, FollowAction::RunToLeader},  // beyond it
        {20.0f, 22.0f, true, FollowAction::RunToLeader},   // called back: 400 > 312.5 whatever the target
        {17.0f, 30.0f, true, FollowAction::Engage},        // within half the spacing: it goes again
    };
    for (const auto& c : cases) {
        bool catchingUp = c.catchingUp;
        const Vec3 target = {c.target, 0, 0};
        const FollowStep step = FollowLeader({c.member, 0, 0}, leader, true, 100.0f, catchingUp, &target);
        EXPECT_EQ(step.action, c.action) << c.member << " " << c.target;
        EXPECT_EQ(catchingUp, c.action == FollowAction::RunToLeader) << c.member << " " << c.target;
    }
}

TEST(RegroupTest, ALoneBotGoesForTheNearestSeenEnemyAndASquadSpreadsOut) {
    const RegroupEnemy nearUnseen = {{10, 0, 0}, {10, 0, 0}, false};
    const RegroupEnemy near = {{20, 0, 0}, {22, 0, 0}, true};
    const RegroupEnemy far = {{30, 0, 0}, {30, 0, 0}, true};
    const RegroupEnemy outOfReach = {{100.1f, 0, 0}, {5, 0, 0}, true};
    const RegroupEnemy beside = {{1, 0, 0}, {1, 1, 0}, true};
    const struct {
        std::vector<RegroupEnemy> enemies;
        bool moving;
        Vec3 direction;
    } cases[] = {
        {{far, nearUnseen, near}, true, {22, 0, 0}},
        {{outOfReach}, false, {0, 0, 0}},
        {{beside}, false, {0, 0, 0}},
        {{}, false, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const RegroupStep step = Regroup({0, 0, 0}, 1, {0, 0, 0}, c.enemies.data(), c.enemies.size());
        EXPECT_EQ(step.moving, c.moving);
        EXPECT_TRUE(Vec3::NearlyEqual(step.direction, c.direction, 1e-5f));
    }
    const RegroupStep spread = Regroup({3, 4, 0}, 2, {1, 1, 0}, &near, 1);
    EXPECT_TRUE(spread.moving);
    EXPECT_TRUE(Vec3::NearlyEqual(spread.direction, {2, 3, 0}, 1e-5f));
}

}  // namespace
