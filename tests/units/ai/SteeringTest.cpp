/*
 * Feeds Steer hand-built scenes, with no world or map behind them, and checks both of its results:
 * the direction it rewrites in place and the bool it returns. Walking supplies the common starting
 * scene, to which a case adds what stands around the bot. A detour changes only the direction; the
 * return value is true when a team mate pushes the bot aside.
 */
#include "units/ai/Steering.h"

#include <gtest/gtest.h>

namespace {

// A bot at the origin walking along +x; its side vector points to -y.
SteerScene Walking() {
    SteerScene scene;
    scene.position = {0, 0, 0};
    scene.facing = {1, 0, 0};
    scene.side = {0, -1, 0};
    // With this off, even a rock dead ahead is ignored, as the standing-still case checks.
    scene.movingOrAvoiding = true;
    scene.leader = false;
    return scene;
}

TEST(SteeringTest, DetoursAroundWhatStandsAhead) {
    const struct {
        const char* name;
        void (*arrange)(SteerScene&);
        Vec3 direction;
    } cases[] = {
        {"open ground", [](SteerScene&) {}, {1, 0, 0}},
        {"rock ahead",
         [](SteerScene& s) {
             // The way round is rock + side * (10 + 1) - bot: (2, 0) + (0, -11) = (2, -11). The
             // vehicle's 5 gives -15 likewise.
             s.obstacles = {{{2, 0, 0}, 2, 1}};
         },
         {2, -11, 0}},
        {"rock off the lane",
         [](SteerScene& s) {
             s.obstacles = {{{2, 2.1f, 0}, 2, 1}};
         },
         {1, 0, 0}},
        {"rock below the feet",
         [](SteerScene& s) {
             s.obstacles = {{{2, 0, -3}, 2, 1}};
         },
         {1, 0, 0}},
        {"rock on a ledge above",
         [](SteerScene& s) {
             s.obstacles = {{{2, 0, 2.1f}, 2, 1}};
         },
         {1, 0, 0}},
        {"rock while standing still",
         [](SteerScene& s) {
             s.obstacles = {{{2, 0, 0}, 2, 1}};
             s.movingOrAvoiding = false;
         },
         {1, 0, 0}},
        {"vehicle ahead",
         [](SteerScene& s) {
             s.vehicles = {{{3, 0, 0}, 5}};
         },
         {3, -15, 0}},
        {"enemy in the lane",
         [](SteerScene& s) {
             // A soldier is passed by 1 along the side vector, so y becomes 0.5 - 1 = -0.5.
             s.neighbours = {{{5, 0.5f, 0}, false, false}};
         },
         {5, -0.5f, 0}},
        {"enemy beside the lane",
         [](SteerScene& s) {
             s.neighbours = {{{5, 1.5f, 0}, false, false}};
         },
         {1, 0, 0}},
        {"own leader well ahead",
         [](SteerScene& s) {
             s.neighbours = {{{5, 0.5f, 0}, false, true}};
         },
         {1, 0, 0}},
        {"own leader close ahead",
         [](SteerScene& s) {
             // The same-side flag stays false, which keeps the push between team mates out of this
             // case.
             s.neighbours = {{{2, 0.5f, 0}, false, true}};
         },
         {2, -0.5f, 0}},
    };
    for (const auto& c : cases) {
        SteerScene scene = Walking();
        c.arrange(scene);
        Vec3 direction = {1, 0, 0};
        EXPECT_FALSE(Steer(scene, direction)) << c.name;
        // The result is not normalized, so its length has to match too.
        EXPECT_TRUE(Vec3::NearlyEqual(direction, c.direction, 1e-5f)) << c.name;
    }
}

TEST(SteeringTest, TeamMatesCloserThanFourPushApartUnlessTheBotLeads) {
    const struct {
        const char* name;
        Vec3 mate;
        bool sameSide, leader, pushed;
    } cases[] = {
        {"mate at 3", {0, 3, 0}, true, false, true},
        {"mate at 4", {0, 4, 0}, true, false, false},
        {"enemy at 3", {0, 3, 0}, false, false, false},
        {"leader with mate at 3", {0, 3, 0}, true, true, false},
    };
    for (const auto& c : cases) {
        SteerScene scene = Walking();
        scene.leader = c.leader;
        scene.neighbours = {{c.mate, c.sameSide, false}};
        Vec3 direction = {1, 0, 0};
        EXPECT_EQ(Steer(scene, direction), c.pushed) << c.name;
        if (c.pushed) {
            // Three times the wanted direction plus a unit vector away from the mate: (3, 0) + (0,
            // -1).
            EXPECT_TRUE(Vec3::NearlyEqual(direction, {3, -1, 0}, 1e-5f)) << c.name;
        }
    }
    // standing on the same spot, the push goes against the facing
    SteerScene scene = Walking();
    scene.neighbours = {{{0, 0, 0}, true, false}};
    // Differs from the facing (1, 0) on purpose: (0, 3) - (1, 0) = (-1, 3), while a push against
    // the direction would give (0, 2).
    Vec3 direction = {0, 1, 0};
    EXPECT_TRUE(Steer(scene, direction));
    EXPECT_TRUE(Vec3::NearlyEqual(direction, {-1, 3, 0}, 1e-5f));
}

}  // namespace
