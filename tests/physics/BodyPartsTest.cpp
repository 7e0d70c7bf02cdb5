/*
 * Exercises how soldiers lose limbs: the velocity pieces leave with, which bones go and in what
 * order, how the pieces are weighted, and a melee strike on several soldiers at once. The velocity
 * table calls free functions on plain vectors. The other tests place soldiers in the fixture's
 * world, damage them, and read the outcome from world.looseScrap, whose list order is part of what
 * is checked. That list is shared state, so a test running several cases must clear the world
 * before each one.
 */
#include "physics/BodyParts.h"
#include "physics/SoldierContact.h"
#include "tests/physics/PlayFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Keeps the order of the scrap list, so comparing the names also compares the order of shedding. A
// piece without a bone shows as "?", which makes the comparison fail instead of dereferencing
// null.
std::vector<std::string> PieceNames(const World& world) {
    std::vector<std::string> names;
    for (const ScrapPiece* piece : world.looseScrap) {
        names.push_back(piece->bone ? piece->bone->name : "?");
    }
    return names;
}

TEST(ScatterVelocityTest, PiecesLeaveUpAndOutAtSpeedFour) {
    // Speed 4 split evenly between outward and up: s is about 2.83, and sqrt(s * s + s * s) is 4.
    const float s = 4.0f / std::sqrt(2.0f);
    const struct {
        const char* name;
        Vec3 velocity;
        // In the first row the 5 units of height do not steepen the path: one unit out and one up,
        // scaled to length 4, give {s, 0, s}. In the second, the offset 2 over radius 2 is again
        // one unit out. With no usable offset the body's movement gives the outward direction.
        Vec3 expected;
    } cases[] = {
        {"from the position", ScatterFromPositionVelocity({1, 0, 5}, {0, 0, 0}), {s, 0, s}},
        {"from the sphere centre, scaled by its radius",
         ScatterFromCentreVelocity({0, 2, 5}, {0, 0, 0}, 2.0f, {0, 0, 0}),
         {0, s, s}},
        {"moving soldier from its centre", ScatterFromCentreVelocity({0, 0, 5}, {0, 0, 0}, 1.0f, {2, 0, 0}), {s, 0, s}},
        {"a sphere without size: the body's movement, not NaN",
         ScatterFromCentreVelocity({0, 3, 5}, {0, 0, 0}, 0.0f, {2, 0, 0}),
         {s, 0, s}},
        {"from the point, pushed", ScatterFromPointVelocity({0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}), {s, 0, s}},
        {"point and push cancel: straight up",
         ScatterFromPointVelocity({1, 0, 1}, {0, 0, 0}, {-1, 0, 0}, {0, 0, 0}),
         {0, 0, 4}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Vec3::NearlyEqual(c.expected, c.velocity, 1e-5f)) << c.name;
    }
}

TEST_F(PlayTest, ALiveSoldierLosesAnEmptiedArmForearmFirst) {
    Soldier* soldier = AddSoldier(0, {0, 0, 0});
    DamageBodyPart(*soldier, "RUpperArm", BodyPartShot, {1, 0, 0}, {0, 0, 1});
    EXPECT_TRUE(world.looseScrap.empty()) << "the limb still has health";
    // Emptied by hand so that the next, otherwise identical call finds the limb without health;
    // the soldier itself stays alive.
    soldier->limbHealth[1] = 0.0f;  // right upper arm
    DamageBodyPart(*soldier, "RUpperArm", BodyPartShot, {1, 0, 0}, {0, 0, 1});
    EXPECT_EQ((std::vector<std::string>{"RLowerArm", "RUpperArm"}), PieceNames(world));
    // A shed limb must leave the skeleton as well as the collision tree, or it would still be
    // drawn or hit on the soldier.
    EXPECT_EQ(nullptr, soldier->model.FindBone("RLowerArm"));
    EXPECT_EQ(nullptr, soldier->collision.FindNode("RUpperArm"));
    for (const ScrapPiece* piece : world.looseScrap) {
        ASSERT_NE(nullptr, piece->collision);
        EXPECT_EQ(10.0f, piece->body.mass);
        EXPECT_EQ(3.0f, piece->timer);
    }
    EXPECT_NE(nullptr, soldier->model.FindBone("LLowerArm"));
}

TEST_F(PlayTest, ADeadSoldierFallsApartByTheWayItWasHit) {
    const struct {
        // A kind that is neither shot nor struck, here 0, still breaks the body up but gives the
        // pieces no speed.
        int hitKind;
        float speed;  // of every piece
    } cases[] = {{BodyPartShot, 4.0f}, {BodyPartStruck, 4.0f}, {0, 0.0f}};
    for (const auto& c : cases) {
        world.Clear();
        Soldier* soldier = AddSoldier(0, {0, 0, 0});
        // With no health left, a hit on one part sheds all eleven, not just the chest and what
        // hangs from it.
        soldier->health = 0.0f;
        DamageBodyPart(*soldier, "Chest", c.hitKind, {0, 0, 0}, {0, 0, 1});
        const std::vector<std::string> order(BodyPartNames, BodyPartNames + BodyPartCount);
        // Children leave before their parents; the rest keep the table's order.
        EXPECT_EQ((std::vector<std::string>{"RLowerArm", "RUpperArm", "LLowerArm", "LUpperArm", "Head", "Chest",
                                            "LLowerLeg", "LUpperLeg", "RLowerLeg", "RUpperLeg", "Hip"}),
                  PieceNames(world))
            << c.hitKind;
        for (const ScrapPiece* piece : world.looseScrap) {
            EXPECT_NEAR(c.speed, piece->body.velocity.Length(), 1e-5f) << c.hitKind << " " << piece->bone->name;
        }
    }
}

// Each piece spins like the box it is, about its own centre, wherever the soldier thought last:
// the corners of a box of half size h give 2 h^2 m on the diagonal and nothing off it.
TEST_F(PlayTest, ScrapTurnsAboutItsOwnCentreAfterTheSoldierThought) {
    // Far from the origin on purpose: (30, 40) is 50 units out, so an inertia taken about the
    // origin would be larger by 2500 times the mass about the vertical axis and could not pass.
    Soldier* soldier = AddSoldier(0, {30, 40, 0});
    soldier->Think(0.1f);
    soldier->health = 0.0f;
    DamageBodyPart(*soldier, "Chest", BodyPartShot, {1, 0, 0}, {30, 40, 1});
    // Stops the test on a wrong count; with an empty list the loop below would check nothing and
    // pass.
    ASSERT_EQ(static_cast<std::size_t>(BodyPartCount), world.looseScrap.size());
    for (const ScrapPiece* piece : world.looseScrap) {
        const float spin = 2.0f * PartHalf * PartHalf * piece->body.mass;
        const float* inertia = piece->body.inertia.m;
        for (int i = 0; i < 9; ++i) {
            // Entries 0, 4 and 8 are the diagonal of the 3 by 3 matrix, the ones whose index
            // divides by 4.
            EXPECT_NEAR(i % 4 == 0 ? spin : 0.0f, inertia[i], 1e-3f) << piece->bone->name << " " << i;
        }
    }
}

TEST_F(PlayTest, ASoldierWithoutACollisionTreeKeepsItsLimbs) {
    Soldier* soldier = AddSoldier(0, {0, 0, 0}, false);
    soldier->health = 0.0f;
    ShedAllLimbs(*soldier);
    EXPECT_TRUE(world.looseScrap.empty());
    EXPECT_NE(nullptr, soldier->model.FindBone("Head"));
}

// Two soldiers crowd in at the attacker's left hand and the contact step moves them where play lets
// them stand, clear of the attacker and of each other; a forearm long enough to reach them there
// strikes both, and nobody beyond it.
TEST_F(PlayTest, AMeleeStrikeHitsEverySoldierTheForearmTouches) {
    constexpr float ForearmReach = 0.6f;
    constexpr float Dt = 0.05f;
    Soldier* attacker = AddSoldier(0, {0, 0, 0}, true, ForearmReach);
    Soldier* first = AddSoldier(1, {-0.3f, 0.9f, 0});
    Soldier* second = AddSoldier(1, {0.3f, 0.9f, 0});
    Soldier* away = AddSoldier(1, {5, 0, 0});
    // Twenty steps of 0.05 make one second of contact. The two take turns within a round, because
    // moving one changes the room left for the other.
    for (int round = 0; round < 20; ++round) {
        for (Soldier* crowding : {first, second}) {
            SeparateFromSoldiers(world, Dt, *crowding);
            // The step's result is read from the body. The model root has to follow it before
            // Refresh, since the distances below are measured between collision centres; setting
            // previousPosition too leaves no movement over for the next round.
            crowding->model.Root()->SetPosition(crowding->body.position, false);
            crowding->body.previousPosition = crowding->body.position;
            Refresh(crowding->collision);
        }
    }
    const std::pair<Soldier*, Soldier*> pairs[] = {{first, attacker}, {second, attacker}, {first, second}};
    for (const auto& [one, other] : pairs) {
        const Vec3 apart = one->collision.centre - other->collision.centre;
        // Only the horizontal distance counts, and the 1e-3 allows for rounding where two soldiers
        // end up just touching.
        EXPECT_GE(std::hypot(apart.x, apart.y) + 1e-3f,
                  SoldierSideReach * (one->collision.radius + other->collision.radius));
    }

    RayHit hit;
    EXPECT_TRUE(world.physics.MeleeHit(*attacker, hit));
    EXPECT_LE(first->health, 0.0f);
    EXPECT_LE(second->health, 0.0f);
    EXPECT_EQ(SoldierHealth, away->health);
    EXPECT_EQ(SoldierHealth, attacker->health);
    // Both struck soldiers fell apart completely: two sets of pieces from a single call.
    EXPECT_EQ(2u * BodyPartCount, world.looseScrap.size());

    Soldier* unarmed = AddSoldier(0, {-5, 0, 0}, false);
    EXPECT_FALSE(world.physics.MeleeHit(*unarmed, hit));
    EXPECT_EQ(SoldierHealth, away->health);
}

}  // namespace
