#include "physics/SoldierObjects.h"
#include "model/BoneNames.h"
#include "model/BonePool.h"
#include "physics/SoldierContact.h"
#include "physics/UnitSteps.h"
#include "tests/physics/PlayFixture.h"
#include "tests/world/terrain/SyntheticTerrain.h"
#include "units/Vehicle.h"
#include "world/GenericObject.h"
#include "world/Tree.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float Dt = 0.1f;

enum class Carrier { Generic, Vehicle, Tree };

}  // namespace

// Flat land at z = 0 over [0, 8] x [0, 8] with boxes standing on it as a crate, a vehicle's hull
// and a tree's trunk, each a model whose root frame is the box.
class SoldierObjectsTest : public PlayTest {
protected:
    SoldierObjectsTest() {
        FillTerrain(world.terrain,
                    GridLand(
                        8, 0.0f, 0.0f, 8.0f, [](float, float) { return 0.0f; }, [](float, float) { return 0.0f; }));
    }
    ~SoldierObjectsTest() override {
        SetPlayerSoldier(nullptr);
        // The world's clearing only unlists generic objects.
        for (GenericObject* object : world.genericObjects) {
            delete object;
        }
        world.genericObjects.clear();
    }

    // A box of the kind with its top at the height, its bottom below the land; generic objects of
    // another size need a name of their own, as the collision of a name is built once.
    void AddCarrier(Carrier kind, Vec3 centre, Vec3 half, const std::string& name = "crate") {
        switch (kind) {
        case Carrier::Generic: {
            GenericObject* object = new GenericObject(&world);
            world.genericObjects.push_back(object);
            MakeBox(object->model, object->collision, name, centre, half);
            break;
        }
        case Carrier::Vehicle: {
            Vehicle* vehicle = new Vehicle(&world, -1);
            world.vehicles.push_back(vehicle);
            MakeBox(vehicle->model, vehicle->collision, "hull", centre, half);
            break;
        }
        case Carrier::Tree: {
            Tree* tree = new Tree();
            world.trees.push_back(tree);
            MakeBox(tree->model, tree->collision, "trunk", centre, half);
            break;
        }
        }
    }

    // The land alone with a wall or trunk of the kind, 1 thick and 6 long along y unless told, standing
    // at the centre; the soldiers to come stand or walk as the test puts them.
    void StandWall(Carrier kind, Vec3 centre, Vec3 half = {0.5f, 3.0f, 2.5f}, const std::string& name = "crate") {
        for (GenericObject* object : world.genericObjects) {
            delete object;
        }
        world.genericObjects.clear();
        world.Clear();
        world.aiEnabled = 0;
        world.physics.enforceBudget = false;
        AddCarrier(kind, centre, half, name);
        if (kind == Carrier::Generic) {
            world.genericObjects.front()->body.position = centre;
        } else {
            world.trees.front()->body.position = centre;
        }
    }

    Soldier* AddWalker(Vec3 at, bool isPlayer) {
        Soldier* soldier = AddSoldier(0, at);
        soldier->body.position = at;
        if (isPlayer) {
            SetPlayerSoldier(soldier);
        }
        return soldier;
    }

    // Steps of the soldier, the model and its collision following the body as the soldier's own
    // update would bring them.
    void Step(Soldier& soldier, int steps) {
        for (int i = 0; i < steps; ++i) {
            world.physics.soldierGrid.Build(world.soldiers, IsSlowSoldierFrame(Dt));
            StepSoldier(world.physics, Dt, soldier);
            soldier.model.Root()->SetPosition(soldier.body.position, false);
            Refresh(soldier.collision);
        }
    }
};

TEST_F(SoldierObjectsTest, AFallingSoldierLandsOnAnObjectAndStaysThere) {
    constexpr float Top = 1.0f;
    for (const Carrier kind : {Carrier::Generic, Carrier::Vehicle, Carrier::Tree}) {
        for (const bool isPlayer : {false, true}) {
            SCOPED_TRACE(static_cast<int>(kind) * 2 + isPlayer);
            AddCarrier(kind, {4, 4, Top - 1.0f}, {2.0f, 2.0f, 1.0f});
            // Off the diagonal edge shared by the top's two triangles.
            Soldier* soldier = AddWalker({4.3f, 3.9f, 3}, isPlayer);
            soldier->body.velocity = {0, 0, -5};
            // Long enough that a fall speed kept growing under the feet would carry the soldier
            // through the roof.
            Step(*soldier, 40);
            const SoldierBody& body = soldier->body;
            EXPECT_NEAR(body.position.z, Top, 1e-4f);
            EXPECT_NEAR(body.position.x, 4.3f, 1e-4f);
            EXPECT_FLOAT_EQ(body.groundNormal.z, 1.0f);
            EXPECT_FALSE(body.onTerrain);
            EXPECT_EQ(body.onGenericObject, kind == Carrier::Generic);
            EXPECT_EQ(body.onVehicle, kind == Carrier::Vehicle);
            EXPECT_EQ(body.onTree, kind == Carrier::Tree);
            if (kind == Carrier::Generic) {
                EXPECT_EQ(body.genericBelow, world.genericObjects.front());
            } else if (kind == Carrier::Vehicle) {
                EXPECT_EQ(body.vehicleBelow, world.vehicles.front());
            } else {
                EXPECT_EQ(body.treeBelow, world.trees.front());
            }
            SetPlayerSoldier(nullptr);
            for (GenericObject* object : world.genericObjects) {
                delete object;
            }
            world.genericObjects.clear();
            world.Clear();
        }
    }
}

TEST_F(SoldierObjectsTest, WalkingOffARoofFallsToTheLand) {
    AddCarrier(Carrier::Vehicle, {4, 4, 0.5f}, {0.5f, 0.5f, 1.0f});
    Soldier* soldier = AddWalker({4, 4, 3}, false);
    soldier->body.velocity = {0, 0, -5};
    Step(*soldier, 10);
    ASSERT_TRUE(soldier->body.onVehicle);
    ASSERT_NEAR(soldier->body.position.z, 1.5f, 1e-4f);
    soldier->body.velocity = {3, 0, 0};
    Step(*soldier, 10);
    EXPECT_FALSE(soldier->body.onVehicle);
    EXPECT_TRUE(soldier->body.onTerrain);
    EXPECT_FLOAT_EQ(soldier->body.position.z, 0.0f);
    EXPECT_GT(soldier->body.position.x, 4.5f);
}

// A rider standing still follows the roof up and falls once the vehicle has gone from under it.
TEST_F(SoldierObjectsTest, AStillRiderFollowsItsRoofAndFallsWhenItLeaves) {
    AddCarrier(Carrier::Vehicle, {4, 4, 0.5f}, {1.0f, 1.0f, 1.0f});
    Vehicle& vehicle = *world.vehicles.front();
    Soldier* soldier = AddWalker({4, 4, 3}, false);
    soldier->body.velocity = {0, 0, -5};
    Step(*soldier, 10);
    ASSERT_TRUE(soldier->body.onVehicle);
    ASSERT_NEAR(soldier->body.position.z, 1.5f, 1e-4f);
    const auto moveVehicle = [&vehicle](Vec3 centre) {
        vehicle.model.Root()->SetPosition(centre, false);
        Refresh(vehicle.collision);
    };
    moveVehicle({4, 4, 0.8f});
    Step(*soldier, 3);
    EXPECT_NEAR(soldier->body.position.z, 1.8f, 1e-4f) << "a rising roof lifts its rider";
    EXPECT_FLOAT_EQ(soldier->body.velocity.z, 0.0f);
    moveVehicle({7, 4, 0.8f});
    Step(*soldier, 20);
    EXPECT_FALSE(soldier->body.onVehicle);
    EXPECT_TRUE(soldier->body.onTerrain);
    EXPECT_FLOAT_EQ(soldier->body.position.z, 0.0f) << "the rider comes down where the vehicle was";
}

TEST_F(SoldierObjectsTest, AWallOrTrunkPushesAWalkerBackOut) {
    // A tall box whose face toward the walker stands at x = 3.5, reaching from below the land to
    // above the soldier's head.
    constexpr float Face = 3.5f;
    constexpr float BoxShare = 0.71428573f;
    for (const Carrier kind : {Carrier::Generic, Carrier::Tree}) {
        for (const bool isPlayer : {false, true}) {
            SCOPED_TRACE(static_cast<int>(kind) * 2 + isPlayer);
            AddCarrier(kind, {4, 4, 1.5f}, {0.5f, 3.0f, 2.5f});
            Soldier* soldier = AddWalker({2, 4, 0}, isPlayer);
            const float radius = soldier->collision.radius;
            // The player is pushed out of the crate's faces with its whole sphere; bots and every
            // soldier at a trunk with the shrunken sphere against the box.
            const float reach = isPlayer && kind == Carrier::Generic ? radius : radius * BoxShare;
            // Start just clear of the face and walk into it.
            soldier->body.position.x = Face - reach - 0.01f;
            soldier->model.Root()->SetPosition(soldier->body.position, false);
            Refresh(soldier->collision);
            soldier->body.onTerrain = 1;
            soldier->body.velocity = {2, 0, 0};
            Step(*soldier, 1);
            EXPECT_NEAR(soldier->body.position.x, Face - reach, 1e-3f);
            EXPECT_FLOAT_EQ(soldier->body.position.y, 4.0f);
            EXPECT_FLOAT_EQ(soldier->body.position.z, 0.0f);
            SetPlayerSoldier(nullptr);
            for (GenericObject* object : world.genericObjects) {
                delete object;
            }
            world.genericObjects.clear();
            world.Clear();
        }
    }
}

// Soldiers whom the push out of a wall or trunk has left against its face, as pressing walkers are
// left, with their spheres a little within the face's reach as their poses sway them. Standing, or
// pushed along the face by a mate, a soldier is pushed out by the face he stands at, not carried
// through the box along his way (or his facing) to its far end.
TEST_F(SoldierObjectsTest, SoldiersAgainstAWallStayAtItsFace) {
    constexpr float Face = 3.5f;
    constexpr float BoxShare = 0.71428573f;
    constexpr float Within = 0.01f;
    const Vec3 centre = {4, 4, 1.5f};
    const struct {
        const char* name;
        std::vector<float> along;  // where each stands along the face
        Vec3 facing;
    } cases[] = {
        {"two within each other's reach, facing the face", {4.0f, 5.2f}, {1, 0, 0}},
        {"one facing along the face", {4.0f}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        for (const Carrier kind : {Carrier::Generic, Carrier::Tree}) {
            for (const int framesPerSecond : {4, 8, 30}) {
                SCOPED_TRACE(std::string(c.name) + (kind == Carrier::Tree ? " at a trunk" : " at a wall") + " at " +
                             std::to_string(framesPerSecond) + " frames a second");
                StandWall(kind, centre);
                std::vector<Soldier*> soldiers;
                for (const float y : c.along) {
                    Soldier* soldier = AddWalker({2, y, 0}, false);
                    soldier->body.facing = c.facing;
                    soldier->body.onTerrain = 1;
                    soldiers.push_back(soldier);
                }
                // Posed where they stand, then moved so that their spheres stand just within the face.
                world.Update(0.0f);
                for (Soldier* soldier : soldiers) {
                    const float reach = soldier->collision.radius * BoxShare;
                    soldier->body.position.x += Face - reach + Within - soldier->collision.centre.x;
                    soldier->body.previousPosition = soldier->body.position;
                }
                world.Update(0.0f);
                const float side = 2.0f * soldiers.front()->collision.radius * SoldierSideReach;
                const float dt = 1.0f / static_cast<float>(framesPerSecond);
                for (int frame = 0; frame < 3; ++frame) {
                    std::vector<Vec3> before;
                    for (const Soldier* soldier : soldiers) {
                        before.push_back(soldier->body.position);
                    }
                    world.Update(dt);
                    for (std::size_t i = 0; i < soldiers.size(); ++i) {
                        const Vec3 moved = soldiers[i]->body.position - before[i];
                        EXPECT_LE(std::hypot(moved.x, moved.y), side) << "soldier " << i << " in frame " << frame;
                    }
                }
            }
        }
    }
}

// A soldier standing beside a knee-high crate, his sphere a little within the reach of its side and
// just below the reach of its top, facing along the side: he is pushed back out by the side, not
// carried along it to the crate's end, nor left within it to walk through it.
TEST_F(SoldierObjectsTest, ASoldierWithinALowCrateGoesOutByItsSide) {
    constexpr float Face = 3.5f;
    constexpr float BoxShare = 0.71428573f;
    constexpr float Within = 0.3f;
    constexpr float BelowTop = 0.1f;
    for (const int framesPerSecond : {4, 8, 30}) {
        SCOPED_TRACE(framesPerSecond);
        world.Clear();
        world.aiEnabled = 0;  // he stands where he is put
        world.physics.enforceBudget = false;
        Soldier* soldier = AddWalker({2, 4, 0}, false);
        soldier->body.facing = {0, 1, 0};
        soldier->body.onTerrain = 1;
        world.Update(0.0f);
        const float reach = soldier->collision.radius * BoxShare;
        const float top = soldier->collision.centre.z + BelowTop - reach;
        AddCarrier(Carrier::Generic, {4, 4, top * 0.5f}, {0.5f, 3.0f, top * 0.5f});
        world.genericObjects.front()->body.position = {4, 4, top * 0.5f};
        soldier->body.position.x += Face - reach + Within - soldier->collision.centre.x;
        soldier->body.previousPosition = soldier->body.position;
        world.Update(0.0f);
        const Vec3 before = soldier->body.position;
        world.Update(1.0f / static_cast<float>(framesPerSecond));
        EXPECT_NEAR(soldier->body.position.x, before.x - Within, 1e-3f);
        EXPECT_NEAR(soldier->body.position.y, before.y, 1e-3f);
        for (GenericObject* object : world.genericObjects) {
            delete object;
        }
        world.genericObjects.clear();
    }
}

// A soldier running at a wall beside one standing at its face, his frame's step ending within the
// wall a little to the other's side: the contact pushes him away from the other, deeper into the
// wall, and the wall's push brings him back out at its face, beside the other's middle. He stays
// where he stood rather than end the step on the other. At 30 frames a second the same run meets the
// wall in short steps, which the face and the contact share between them.
TEST_F(SoldierObjectsTest, ARunnerPushedOutOfAWallIsNotLeftOnOneStandingAtItsFace) {
    constexpr float Face = 3.5f;
    constexpr float BoxShare = 0.71428573f;
    // Where the runner's step ends and which way he runs, in side reaches from the other's sphere,
    // x into the wall; and how far he runs in an eighth of a second.
    const Vec3 ends = {0.6f, 0.25f, 0.0f};
    const Vec3 way = Vec3{0.5f, -0.8660254f, 0.0f};
    constexpr float EighthRun = 1.4f;
    const Vec3 centre = {4, 4, 1.5f};
    for (const Carrier kind : {Carrier::Generic, Carrier::Tree}) {
        for (const int framesPerSecond : {4, 8, 30}) {
            SCOPED_TRACE(std::string(kind == Carrier::Tree ? "at a trunk" : "at a wall") + " at " +
                         std::to_string(framesPerSecond) + " frames a second");
            StandWall(kind, centre);
            Soldier* still = AddWalker({2, 2, 0}, false);
            Soldier* runner = AddWalker({1, 6, 0}, false);
            for (Soldier* soldier : {still, runner}) {
                soldier->body.onTerrain = 1;
                soldier->body.facing = {1, 0, 0};
            }
            world.Update(0.0f);
            const float side = 2.0f * still->collision.radius * SoldierSideReach;
            const float dt = 1.0f / static_cast<float>(framesPerSecond);
            // One frame's run ends where it should at the slow rates; the fast rate runs from the
            // same place as at 8 frames a second for as long.
            const float firstStep = EighthRun * std::max(dt * 8.0f, 1.0f);
            const int frames = std::max(1, framesPerSecond / 8);
            still->body.position.x += Face - still->collision.radius * BoxShare - still->collision.centre.x;
            // Both face the same way: their spheres stand alike off their middles.
            const Vec3 start = (ends - way * firstStep) * side;
            runner->body.position = still->body.position + Vec3{start.x, start.y, 0.0f};
            for (Soldier* soldier : {still, runner}) {
                soldier->body.previousPosition = soldier->body.position;
            }
            world.Update(0.0f);
            runner->body.moveDirection = way;
            runner->body.moveSpeed = EighthRun * side * 8.0f;
            for (int frame = 0; frame < frames; ++frame) {
                world.Update(dt);
                const Vec3 apart = runner->collision.centre - still->collision.centre;
                EXPECT_GE(std::hypot(apart.x, apart.y), 0.5f * side) << "in frame " << frame;
            }
        }
    }
}

// A soldier building a new one from a full set of scrap with his back to a thick wall, where the
// new soldier would come a little behind him: it is placed on his side of the wall, not within it.
TEST_F(SoldierObjectsTest, ASoldierBuiltWithAWallAtTheBuildersBackIsPlacedOutsideIt) {
    constexpr float Face = 4.5f;
    constexpr float BoxShare = 0.71428573f;
    for (const int framesPerSecond : {4, 8, 30}) {
        SCOPED_TRACE(framesPerSecond);
        StandWall(Carrier::Generic, {3.5f, 4.0f, 1.5f}, {1.0f, 3.0f, 2.5f});
        Soldier* builder = AddWalker({6, 4, 0}, false);
        builder->body.onTerrain = 1;
        builder->body.facing = {1, 0, 0};
        world.Update(0.0f);
        // He stands at the wall's face, his sphere at its reach.
        builder->body.position.x += Face + builder->collision.radius * BoxShare - builder->collision.centre.x;
        builder->body.previousPosition = builder->body.position;
        for (int bone = 0; bone < Soldier::BoneSlots; ++bone) {
            Bone* piece = BonePool::Instance().Alloc();
            piece->name = BoneNameFromIndex(bone);
            builder->scrapSlots[static_cast<std::size_t>(bone)] =
                world.TakeScrap(world.SpawnScrap(piece, RigidBody{}, nullptr, 0, 0.0f));
        }
        builder->buildTimer = 0.01f;
        world.aiEnabled = 1;  // soldiers think, and so build
        world.Update(1.0f / static_cast<float>(framesPerSecond));
        ASSERT_EQ(2u, world.soldiers.size());
        EXPECT_GT(world.soldiers.back()->body.position.x, Face);
    }
}

// A soldier running at a wall, trunk or post thinner than his run in a slow frame, from farther than
// their bounding spheres reach: however long the frame, he ends each one short of the near face, never
// within or beyond it.
TEST_F(SoldierObjectsTest, ALongFramesRunEndsShortOfAThinWall) {
    constexpr float Face = 3.5f;
    constexpr float Run = 12.0f;
    const struct {
        const char* name;
        Carrier kind;
        Vec3 centre;
        Vec3 half;
        const char* model;
    } cases[] = {
        {"a wall", Carrier::Generic, {4, 4, 1.5f}, {0.5f, 3.0f, 2.5f}, "crate"},
        {"a trunk", Carrier::Tree, {4, 4, 1.5f}, {0.5f, 3.0f, 2.5f}, "trunk"},
        {"a post", Carrier::Generic, {3.7f, 4, 1.0f}, {0.2f, 0.2f, 1.2f}, "post"},
    };
    for (const auto& c : cases) {
        for (const int framesPerSecond : {4, 8, 30}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(framesPerSecond) + " frames a second");
            StandWall(c.kind, c.centre, c.half, c.model);
            Soldier* runner = AddWalker({0.5f, 4, 0}, false);
            runner->body.onTerrain = 1;
            runner->body.facing = {1, 0, 0};
            world.Update(0.0f);
            runner->body.moveDirection = {1, 0, 0};
            runner->body.moveSpeed = Run;
            float farthest = runner->collision.centre.x;
            for (int frame = 0; frame < framesPerSecond; ++frame) {
                world.Update(1.0f / static_cast<float>(framesPerSecond));
                farthest = std::max(farthest, runner->collision.centre.x);
            }
            EXPECT_LT(farthest, Face);
            EXPECT_GT(runner->collision.centre.x, Face - runner->collision.radius) << "he never came to it";
        }
    }
}

// A soldier running aslant at a thin wall: however long the frame, he runs on along its face as far as
// short frames pressing him against it would take him, rather than stop dead where he met it.
TEST_F(SoldierObjectsTest, ARunnerMeetingAThinWallAslantRunsOnAlongIt) {
    constexpr float Face = 3.9f;
    constexpr float Run = 12.0f;
    constexpr float Seconds = 0.75f;
    const Vec3 way = {0.8f, 0.6f, 0.0f};
    const Vec3 start = {0.5f, 1.0f, 0.0f};
    for (const int framesPerSecond : {4, 8, 30}) {
        SCOPED_TRACE(std::to_string(framesPerSecond) + " frames a second");
        StandWall(Carrier::Generic, {4, 4, 1.5f}, {0.1f, 3.9f, 2.5f}, "sheet");
        Soldier* runner = AddWalker(start, false);
        runner->body.onTerrain = 1;
        runner->body.facing = way;
        world.Update(0.0f);
        runner->body.moveDirection = way;
        runner->body.moveSpeed = Run;
        for (int frame = 0; frame < static_cast<int>(Seconds * static_cast<float>(framesPerSecond)); ++frame) {
            world.Update(1.0f / static_cast<float>(framesPerSecond));
        }
        EXPECT_LT(runner->collision.centre.x, Face);
        EXPECT_NEAR(runner->body.position.y, start.y + way.y * Run * Seconds, 0.2f);
    }
}
