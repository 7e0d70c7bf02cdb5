#include "physics/SoldierContact.h"
#include "physics/SoldierGrid.h"
#include "tests/physics/PlayFixture.h"
#include "tests/world/terrain/SyntheticTerrain.h"
#include "world/Tree.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr float Radius = 0.5f;        // of both soldiers: R = 1
constexpr float Side = 0.5714286f;    // R times the side share
constexpr float Stack = 0.86956525f;  // R times the stacking share
constexpr float Dt = 0.1f;

class SoldierContactTest : public PlayTest {
protected:
    // A soldier whose collision sphere stands at its position.
    Soldier* At(Vec3 position) {
        Soldier* soldier = AddSoldier(0, position, false);
        soldier->body.previousPosition = position;
        soldier->collision.centre = position;
        soldier->collision.radius = Radius;
        return soldier;
    }

    // 4 frames a second: a step is longer than two soldiers are wide.
    static constexpr float SlowFrame = 0.25f;
    // A forearm that hangs a soldier's sphere a little to his left.
    static constexpr float LongForearm = 2.0f;

    struct Walker {
        Vec3 start;          // in side reaches from the first soldier's place
        Vec3 step = {};      // this frame's walk, in side reaches
        Vec3 lastStep = {};  // the walk of the frame before, in side reaches
        float turn = 0.0f;   // how far he has turned, anticlockwise from +x, as this frame's think left him
        float fall = 0.0f;   // how fast he comes down through the air, off the land, at this frame's start
    };

    // What the walkers are and what stands among them.
    struct Scene {
        // The half length of every soldier's left forearm: a long one hangs his sphere off his middle,
        // to his left, so that it swings round him as he turns.
        float forearm = PartHalf;
        Vec3 trunk = {};      // the centre of a tree's trunk, in side reaches
        Vec3 trunkHalf = {};  // its half sizes, in side reaches; none without a trunk
    };

    // Walks the soldiers on the land one frame, their last steps, and then another, their steps, and
    // tells the pairs that passed through each other in the second (their spheres' centres began
    // clear of each other and ended past each other within the reach). Soldiers may start a little
    // inside the reach, as the crowd and the sway of their spheres leave them.
    std::vector<std::string> Crossings(const std::vector<Walker>& walkers, const Scene& scene) {
        world.Clear();
        world.aiEnabled = 0;  // the test walks them
        world.physics.enforceBudget = false;
        const auto flat = [](float, float) { return 0.0f; };
        FillTerrain(world.terrain, GridLand(8, -16.0f, -16.0f, 32.0f, flat, flat));
        std::vector<Soldier*> soldiers;
        while (soldiers.size() < walkers.size()) {
            soldiers.push_back(AddSoldier(0, {}, true, scene.forearm));
        }
        const float side = 2.0f * soldiers.front()->collision.radius * SoldierSideReach;
        if (scene.trunkHalf.x > 0.0f) {
            Tree* tree = new Tree();
            world.trees.push_back(tree);
            MakeBox(tree->model, tree->collision, "trunk in the way", scene.trunk * side, scene.trunkHalf * side);
        }
        const auto walk = [&](std::size_t i, Vec3 step) {
            SoldierBody& body = soldiers[i]->body;
            const float length = step.Length() * side;
            body.moveDirection = length > 0.0f ? step.Normalized() : Vec3{1, 0, 0};
            body.moveSpeed = length / SlowFrame;
        };
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            soldiers[i]->body.position = (walkers[i].start - walkers[i].lastStep) * side;
            soldiers[i]->body.previousPosition = soldiers[i]->body.position;
            soldiers[i]->body.onTerrain = 1;
            walk(i, walkers[i].lastStep);
        }
        // A frame without time poses them where they stand, as the end of a frame does; the frame
        // of the last steps follows when any has one (it would push apart those it finds in reach).
        world.Update(0.0f);
        if (std::any_of(walkers.begin(), walkers.end(), [](const Walker& w) { return w.lastStep.Length() > 0.0f; })) {
            world.Update(SlowFrame);
        }
        std::vector<Vec3> before;
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            SoldierBody& body = soldiers[i]->body;
            walk(i, walkers[i].step);
            body.facing = {std::cos(walkers[i].turn), std::sin(walkers[i].turn), 0.0f};
            if (walkers[i].fall > 0.0f) {
                body.LeaveGround();
                body.velocity.z = -walkers[i].fall;
            }
            before.push_back(soldiers[i]->collision.centre);
        }
        world.Update(SlowFrame);
        std::vector<std::string> crossed;
        for (std::size_t i = 0; i < soldiers.size(); ++i) {
            for (std::size_t j = i + 1; j < soldiers.size(); ++j) {
                const Vec3 from = before[i] - before[j];
                const Vec3 to = soldiers[i]->collision.centre - soldiers[j]->collision.centre;
                const Vec3 step = to - from;
                const float sideSq = side * side;
                const float cross = from.x * to.y - from.y * to.x;
                if (from.x * from.x + from.y * from.y >= 0.8f * sideSq && from.x * to.x + from.y * to.y < 0.0f &&
                    cross * cross < sideSq * (step.x * step.x + step.y * step.y)) {
                    crossed.push_back(std::to_string(i) + " and " + std::to_string(j));
                }
            }
        }
        return crossed;
    }
};

TEST_F(SoldierContactTest, ASoldierLandsOnAHeadOrIsPushedAside) {
    // Where a long step from (1.2, 0.2) along x is held: where it first reached the other.
    const float enteredAt = std::sqrt(Side * Side - 0.2f * 0.2f);
    const struct {
        const char* name;
        Vec3 offset;  // of the moving soldier from the other
        float fall;   // its vertical speed
        bool standsOn;
        Vec3 moved;           // its change of position
        Vec3 step = {};       // what it moved this frame before the contact
        Vec3 otherStep = {};  // what the other moved this frame
    } cases[] = {
        {"dropping onto the head", {0, 0, 0.8f}, -1.0f, true, {0, 0, Stack - 0.8f}},
        {"too slow to land: back along its facing", {0, 0, 0.8f}, -0.1f, false, {-Side, 0, 0}},
        {"side by side, close: pushed out to the reach", {0.1f, 0, 0}, 0.0f, false, {Side - 0.1f, 0, 0}},
        {"side by side, near the reach", {0, -0.5f, 0}, 0.0f, false, {0, -(Side - 0.5f), 0}},
        {"beyond the side reach", {0.6f, 0, 0}, 0.0f, false, {0, 0, 0}},
        {"far above", {0, 0, 0.9f}, -1.0f, false, {0, 0, 0}},
        {"a long step past the centre: held on the side it came from",
         {-0.3f, 0, 0},
         0.0f,
         false,
         {Side + 0.3f, 0, 0},
         {-1.5f, 0, 0}},
        {"a long step through and out beyond the reach: held there too",
         {-1.0f, 0.2f, 0},
         0.0f,
         false,
         {enteredAt + 1.0f, 0, 0},
         {-2.2f, 0, 0}},
        {"a long step beside the other, beyond the reach", {-1.0f, 0.7f, 0}, 0.0f, false, {0, 0, 0}, {-2.2f, 0, 0}},
        {"a step from within the reach: pushed out ahead",
         {-0.2f, 0, 0},
         0.0f,
         false,
         {-(Side - 0.2f), 0, 0},
         {-0.5f, 0, 0}},
        {"two steps at each other that met past the centre: held on the side it came from",
         {-0.3f, 0, 0},
         0.0f,
         false,
         {Side + 0.3f, 0, 0},
         {-0.6f, 0, 0},
         {1.0f, 0, 0}},
        {"two steps at each other that passed beside: left alone",
         {-0.3f, 0.7f, 0},
         0.0f,
         false,
         {0, 0, 0},
         {-0.6f, 0, 0},
         {1.0f, 0, 0}},
        {"two stepping the same way from within the reach: pushed out ahead",
         {-0.3f, 0, 0},
         0.0f,
         false,
         {-(Side - 0.3f), 0, 0},
         {-1.5f, 0, 0},
         {-1.0f, 0, 0}},
        {"a soldier put beside another: pushed aside, not held where it came from",
         {-0.3f, 0, 0},
         0.0f,
         false,
         {-(Side - 0.3f), 0, 0},
         {-0.6f, 0, 0},
         {30.0f, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.Clear();
        Soldier* other = At({0, 0, 0});
        // The other has taken its step from where its sphere was posed.
        other->body.previousPosition = -c.otherStep;
        other->body.stepped = 1;
        other->collision.centre = -c.otherStep;
        Soldier* soldier = At(c.offset);
        soldier->body.previousPosition = c.offset - c.step;
        soldier->collision.centre = c.offset - c.step;
        soldier->body.velocity = {0, 0, c.fall};
        soldier->body.stepped = 1;
        SoldierContact(Dt, *soldier, *other);
        EXPECT_EQ(c.standsOn, soldier->body.onSoldier == 1);
        EXPECT_TRUE(Vec3::NearlyEqual(c.offset + c.moved, soldier->body.position, 1e-5f));
        if (c.standsOn) {
            EXPECT_EQ(other, soldier->body.soldierBelow);
            EXPECT_EQ(0.0f, soldier->body.velocity.z);
        }
    }
}

TEST_F(SoldierContactTest, StandingOnASoldierLastsUntilItWalksAway) {
    Soldier* below = At({0, 0, 0});
    Soldier* above = At({0, 0, 0.8f});
    above->body.onSoldier = 1;
    above->body.soldierBelow = below;
    // The one below is not pushed by the one on its head.
    SoldierContact(Dt, *below, *above);
    EXPECT_TRUE(Vec3::NearlyEqual({0, 0, 0}, below->body.position, 0.0f));
    SoldierContact(Dt, *above, *below);
    EXPECT_EQ(1, above->body.onSoldier);
    EXPECT_NEAR(Stack, above->body.position.z, 1e-5f);
    // It walked off this frame: its motion counts, the other's collision is already current.
    below->body.position = {2, 0, 0};
    below->body.collisionCurrent = 1;
    below->collision.centre = below->body.position;
    SoldierContact(Dt, *above, *below);
    EXPECT_EQ(0, above->body.onSoldier);
}

TEST_F(SoldierContactTest, TheDeadAndTheSoldierItselfAreLeftOut) {
    Soldier* soldier = At({0, 0, 0});
    Soldier* dead = At({0.1f, 0, 0});
    dead->health = 0.0f;
    SeparateFromSoldiers(world, Dt, *soldier);
    EXPECT_TRUE(Vec3::NearlyEqual({0, 0, 0}, soldier->body.position, 0.0f));
    dead->health = 1.0f;
    SeparateFromSoldiers(world, Dt, *soldier);
    EXPECT_NEAR(-(Side - 0.1f), soldier->body.position.x, 1e-5f);
}

TEST_F(SoldierContactTest, TheGridGivesTheSameResultAsEveryAgainstEvery) {
    std::mt19937 random(7);
    auto between = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    for (int crowd = 0; crowd < 120; ++crowd) {
        Soldier* soldier = At({between(-4, 4), between(-4, 4), between(0, 1.5f)});
        soldier->collision.radius = between(0.2f, 0.7f);
        soldier->collision.centre = soldier->body.position + Vec3{0, 0, between(0.5f, 1.0f)};
        // Some take the long steps of a slow frame.
        const float stride = between(0, 1) < 0.2f ? 3.0f : 0.2f;
        soldier->body.previousPosition =
            soldier->body.position - Vec3{between(-stride, stride), between(-stride, stride), 0};
        soldier->body.velocity.z = between(-12, 0);
        const float turn = between(0, 6.3f);
        soldier->body.facing = {std::cos(turn), std::sin(turn), 0};
        soldier->body.collisionCurrent = between(0, 1) < 0.3f;
        soldier->health = between(0, 1) < 0.1f ? 0.0f : SoldierHealth;
        if (crowd > 0 && between(0, 1) < 0.2f) {
            soldier->body.onSoldier = 1;
            soldier->body.soldierBelow = world.soldiers[static_cast<std::size_t>(between(0, 0.999f) * crowd)];
        }
    }
    // Two far beyond any land, whose cells the grid cannot number.
    for (const float far : {1e30f, -1e30f}) {
        At({far, far, 0})->body.previousPosition = {far, 0, 0};
    }
    std::vector<SoldierBody> first;
    std::vector<Vec3> centres;
    for (const Soldier* soldier : world.soldiers) {
        first.push_back(soldier->body);
        centres.push_back(soldier->collision.centre);
    }

    // One grid for frames in which the crowd has moved on, as the physics step keeps it, slow and fast.
    SoldierGrid grid;
    for (const float dt : {Dt, 1.0f / 30.0f, Dt}) {
        for (const Vec3 shift : {Vec3{0, 0, 0}, Vec3{5.3f, -3.1f, 0}, Vec3{-2.2f, 6.4f, 0}}) {
            SCOPED_TRACE(testing::Message() << "frame " << dt << ", shift " << shift.x);
            std::vector<SoldierBody> start = first;
            for (std::size_t i = 0; i < start.size(); ++i) {
                start[i].position = start[i].position + shift;
                start[i].previousPosition = start[i].previousPosition + shift;
                world.soldiers[i]->body = start[i];
                world.soldiers[i]->collision.centre = centres[i] + shift;
            }
            // Each soldier meets the others right after his own step, as the physics step has him.
            for (Soldier* soldier : world.soldiers) {
                soldier->body.stepped = 1;
                if (soldier->health > 0.0f) SeparateFromSoldiers(world, dt, *soldier);
            }
            std::vector<SoldierBody> plain;
            for (Soldier* soldier : world.soldiers) plain.push_back(soldier->body);
            int moved = 0;
            for (std::size_t i = 0; i < start.size(); ++i) {
                moved += Vec3::NearlyEqual(start[i].position, plain[i].position, 0.0f) ? 0 : 1;
                world.soldiers[i]->body = start[i];
            }
            ASSERT_GT(moved, 30) << "the crowd must be dense enough to push";

            grid.Build(world.soldiers, IsSlowSoldierFrame(dt));
            // The kept grid files the crowd as a new one does, with nothing left of the earlier frames.
            SoldierGrid fresh;
            fresh.Build(world.soldiers, IsSlowSoldierFrame(dt));
            std::vector<std::size_t> kept, made;
            for (const Soldier* soldier : world.soldiers) {
                const Soldier* below = soldier->body.onSoldier ? soldier->body.soldierBelow : nullptr;
                grid.Near(soldier->collision.centre, ContactCentre(*soldier), 0, below, kept);
                fresh.Near(soldier->collision.centre, ContactCentre(*soldier), 0, below, made);
                ASSERT_EQ(made, kept);
            }
            for (std::size_t i = 0; i < world.soldiers.size(); ++i) {
                world.soldiers[i]->body.stepped = 1;
                if (world.soldiers[i]->health > 0.0f) SeparateFromSoldiers(grid, dt, *world.soldiers[i]);
                grid.Refile(i);
            }
            for (std::size_t i = 0; i < plain.size(); ++i) {
                const SoldierBody& body = world.soldiers[i]->body;
                EXPECT_TRUE(Vec3::NearlyEqual(plain[i].position, body.position, 0.0f)) << i;
                EXPECT_EQ(plain[i].onSoldier, body.onSoldier) << i;
                EXPECT_EQ(plain[i].soldierBelow, body.soldierBelow) << i;
                EXPECT_EQ(plain[i].velocity.z, body.velocity.z) << i;
            }
        }
    }
}

TEST_F(SoldierContactTest, NoSoldierWalksThroughAnotherInASlowFrame) {
    const struct {
        const char* name;
        std::vector<Walker> walkers;
        int stands = -1;  // a soldier that stands still this frame and is not to be moved
        Scene scene = {};
    } cases[] = {
        {"one a little inside the reach, as the crowd leaves soldiers, walks through one standing",
         {{{0, 0, 0}}, {{-0.95f, 0.1f, 0}, {3, 0, 0}}}},
        {"the push out of a third soldier carries the walker through one it had passed by",
         {{{0, 0, 0}}, {{-1.5f, -1.2f, 0}, {3, 0, 0}}, {{1.5f, -1.7f, 0}}}},
        {"one that stopped is met where it stands, not where its last step would have taken it",
         {{{-2, 0.5f, 0}, {3, 0, 0}}, {{0, 0, 0}, {}, {0, -2, 0}}},
         1},
        {"one whose sphere hangs off his middle turns as he walks by one standing: it swings into the way",
         {{{0, 0, 0}}, {{-1.5f, 1.0f, 0}, {3, 0, 0}, {}, -0.75f}},
         -1,
         {LongForearm}},
        {"one walks by at the edge of the reach of one who turns where he stands, his sphere swaying",
         {{{0, 0, 0}, {}, {}, 0.75f}, {{-1.5f, -1.03f, 0}, {3, 0, 0}}},
         -1,
         {LongForearm}},
        {"one left standing in the reach of a tree's trunk is pushed out behind him, past one standing there",
         {{{0, 0, 0}}, {{0.95f, 0.5f, 0}}},
         -1,
         {PartHalf, {1.11f, 1.1f, 0}, {0.89f, 0.1f, 2.0f}}},
        {"one coming down fast onto the land, below the other's head before the land lifts him, walks through",
         {{{0, 0, 0}}, {{-1.5f, 0.2f, 0.2f}, {3, 0, 0}, {}, 0, 16.0f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::vector<std::string>{}, Crossings(c.walkers, c.scene));
        if (c.stands >= 0) {
            const Soldier& still = *world.soldiers[static_cast<std::size_t>(c.stands)];
            const float side = 2.0f * still.collision.radius * SoldierSideReach;
            EXPECT_TRUE(Vec3::NearlyEqual(c.walkers[static_cast<std::size_t>(c.stands)].start * side,
                                          still.body.position, 1e-3f));
        }
    }
}

}  // namespace
