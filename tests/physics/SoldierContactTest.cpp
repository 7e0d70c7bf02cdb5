#include "physics/SoldierContact.h"
#include "physics/SoldierGrid.h"
#include "tests/physics/PlayFixture.h"

#include <cmath>
#include <random>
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
};

TEST_F(SoldierContactTest, ASoldierLandsOnAHeadOrIsPushedAside) {
    // Where a long step from (1.2, 0.2) is held: at the reach, towards where it came from.
    const float cameFrom = std::hypot(1.2f, 0.2f);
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
         {1.2f / cameFrom * Side + 1.0f, 0.2f / cameFrom * Side - 0.2f, 0},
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
        // The other has taken its step: its collision follows it.
        other->body.previousPosition = -c.otherStep;
        other->body.collisionCurrent = 1;
        Soldier* soldier = At(c.offset);
        soldier->body.previousPosition = c.offset - c.step;
        soldier->collision.centre = c.offset - c.step;
        soldier->body.velocity = {0, 0, c.fall};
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
    std::vector<SoldierBody> first;
    std::vector<Vec3> centres;
    for (const Soldier* soldier : world.soldiers) {
        first.push_back(soldier->body);
        centres.push_back(soldier->collision.centre);
    }

    // One grid for frames in which the crowd has moved on, as the physics step keeps it.
    SoldierGrid grid;
    for (const Vec3 shift : {Vec3{0, 0, 0}, Vec3{5.3f, -3.1f, 0}, Vec3{-2.2f, 6.4f, 0}}) {
        SCOPED_TRACE(shift.x);
        std::vector<SoldierBody> start = first;
        for (std::size_t i = 0; i < start.size(); ++i) {
            start[i].position = start[i].position + shift;
            start[i].previousPosition = start[i].previousPosition + shift;
            world.soldiers[i]->body = start[i];
            world.soldiers[i]->collision.centre = centres[i] + shift;
        }
        for (Soldier* soldier : world.soldiers) {
            if (soldier->health > 0.0f) SeparateFromSoldiers(world, Dt, *soldier);
        }
        std::vector<SoldierBody> plain;
        for (Soldier* soldier : world.soldiers) plain.push_back(soldier->body);
        int moved = 0;
        for (std::size_t i = 0; i < start.size(); ++i) {
            moved += Vec3::NearlyEqual(start[i].position, plain[i].position, 0.0f) ? 0 : 1;
            world.soldiers[i]->body = start[i];
        }
        ASSERT_GT(moved, 30) << "the crowd must be dense enough to push";

        grid.Build(world.soldiers);
        // The kept grid files the crowd as a new one does, with nothing left of the earlier frames.
        SoldierGrid fresh;
        fresh.Build(world.soldiers);
        std::vector<std::size_t> kept, made;
        for (const Soldier* soldier : world.soldiers) {
            const Soldier* below = soldier->body.onSoldier ? soldier->body.soldierBelow : nullptr;
            grid.Near(soldier->collision.centre, ContactCentre(*soldier), 0, below, kept);
            fresh.Near(soldier->collision.centre, ContactCentre(*soldier), 0, below, made);
            ASSERT_EQ(made, kept);
        }
        for (std::size_t i = 0; i < world.soldiers.size(); ++i) {
            if (world.soldiers[i]->health > 0.0f) SeparateFromSoldiers(grid, Dt, *world.soldiers[i]);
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

}  // namespace
