#include "physics/SoldierGround.h"
#include "physics/BodyParts.h"
#include "physics/LandNear.h"
#include "physics/SoldierContact.h"
#include "physics/SoldierObjects.h"
#include "physics/UnitSteps.h"
#include "tests/physics/PlayFixture.h"
#include "tests/world/terrain/SyntheticTerrain.h"

#include <cmath>
#include <vector>

namespace {

constexpr float Dt = 0.1f;  // with the soldier's gravity scale of 2 the land may fall 0.196 per step

// A ledge: height 2 up to x = 3, falling over one square to 0 from x = 4 on.
float LedgeHeight(float x, float) { return x <= 3.0f ? 2.0f : (x >= 4.0f ? 0.0f : 2.0f * (4.0f - x)); }

// A land plane through the line x = at, z = 0 whose normal leans towards -x (rising for larger x)
// or +x (rising for smaller x), with the given normal z.
void AddWall(std::vector<Triangle>& triangles, float at, float rises, float normalZ, int axis = 0) {
    const float side = std::sqrt(1.0f - normalZ * normalZ);
    const float slope = side / normalZ;  // rise per unit across
    auto point = [&](float across, float along) {
        const float coordinate = at + rises * across;
        return axis == 0 ? Vec3{coordinate, along, slope * across} : Vec3{along, coordinate, slope * across};
    };
    Vec3 normal = axis == 0 ? Vec3{-rises * side, 0.0f, normalZ} : Vec3{0.0f, -rises * side, normalZ};
    Triangle a, b;
    a.vertex[0] = point(0, -8), a.vertex[1] = point(2, -8), a.vertex[2] = point(0, 16);
    b.vertex[0] = point(2, -8), b.vertex[1] = point(2, 16), b.vertex[2] = point(0, 16);
    for (Triangle* t : {&a, &b}) {
        t->normal = normal;
        triangles.push_back(*t);
    }
}

void FillCollision(TerrainCollision& collision, const std::vector<Triangle>& triangles) {
    IndexedTriangles::Build(collision.land, triangles);
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        collision.land.normals[i] = triangles[i].normal;  // exact, as the walls were meant
    }
    collision.AssignCells(-8, -8, 16, 16);
}

}  // namespace

TEST(SoldierGroundTest, SlidesOutOfSteepLand) {
    constexpr float Radius = 0.5f;
    LandNear near;
    const float steep = std::sqrt(3.0f) / 2.0f;
    struct Case {
        const char* name;
        std::vector<Triangle> walls;
        Vec3 motion;  // ending at (4, 4, 0.5), the sphere's centre at the feet
        Vec3 end;
    };
    std::vector<Triangle> half, floorLike, crease, corner;
    AddWall(half, 4.0f, 1.0f, 0.5f);
    AddWall(floorLike, 4.0f, 1.0f, 0.5001f);
    AddWall(crease, 4.2f, 1.0f, 0.5f);
    AddWall(crease, 3.8f, -1.0f, 0.5f);
    AddWall(corner, 4.2f, 1.0f, 0.5f);
    AddWall(corner, 4.2f, 1.0f, 0.5f, 1);
    // A sphere at (4, 4, 0.5) reaches 0.25 into the wall through x = 4, and 0.5 - 0.25 - 0.2 * steep
    // into a wall 0.2 away.
    const float nearDepth = 0.25f - 0.2f * steep;
    for (const Case& c : {
             Case{"normal z of exactly 0.5 is a wall", half, {0.1f, 0, 0}, {3.75f, 4, 0.5f}},
             Case{"a steepness just under is a floor", floorLike, {0.1f, 0, 0}, {4, 4, 0.5f}},
             Case{"moving away from a wall is not pushed", half, {-0.1f, 0, 0}, {4, 4, 0.5f}},
             Case{"a corner pushes out of both walls", corner, {0.1f, 0.1f, 0}, {4 - nearDepth, 4 - nearDepth, 0.5f}},
         }) {
        SCOPED_TRACE(c.name);
        TerrainCollision collision;
        FillCollision(collision, c.walls);
        SoldierMotion motion;
        motion.position = {4, 4, 0.5f};
        motion.previousPosition = motion.position - c.motion;
        SlideAlongWalls(near, collision, {motion.previousPosition, Radius}, motion);
        EXPECT_NEAR(motion.position.x, c.end.x, 1e-4f);
        EXPECT_NEAR(motion.position.y, c.end.y, 1e-4f);
        EXPECT_FLOAT_EQ(motion.position.z, c.end.z);
    }
    // Falling between two walls that face each other: the first push leaves the other wall nothing
    // to slide along, and the soldier stays where that push put it, out of whichever wall came first.
    TerrainCollision collision;
    FillCollision(collision, crease);
    SoldierMotion motion;
    motion.position = {4, 4, 0.5f};
    motion.previousPosition = {4, 4, 0.6f};
    SlideAlongWalls(near, collision, {motion.previousPosition, Radius}, motion);
    EXPECT_NEAR(std::fabs(motion.position.x - 4), nearDepth, 1e-4f);
    EXPECT_FLOAT_EQ(motion.position.y, 4.0f);
}

class SoldierStepTest : public PlayTest {};

TEST_F(SoldierStepTest, FollowsLeavesAndLandsOnTheLand) {
    FillTerrain(world.terrain, GridLand(8, 0.0f, 0.0f, 8.0f, LedgeHeight, [](float, float) { return 0.0f; }));
    struct Case {
        const char* name;
        Vec3 position;
        Vec3 velocity;
        unsigned char onTerrain, onSoldier;
        bool onLand;
        float endZ;
        Vec3 endVelocity;
        unsigned char endOnTerrain, nearGround;
    };
    for (const Case& c : {
             Case{"a small drop is followed", {5.5f, 4.5f, 0.19f}, {}, 1, 0, true, 0.0f, {}, 1, 1},
             Case{"a step off the ledge leaves the land", {3.5f, 4.5f, 2.0f}, {}, 1, 0, true, 2.0f, {}, 0, 0},
             Case{"a fall lands under the land", {5.5f, 4.5f, -0.1f}, {0, 0, -5}, 0, 0, true, 0.0f, {}, 1, 1},
             Case{"a fall above the land goes on", {5.5f, 4.5f, 0.3f}, {0, 0, -5}, 0, 0, true, 0.3f, {0, 0, -5}, 0, 1},
             Case{"one standing on a soldier ignores the land",
                  {5.5f, 4.5f, -0.1f},
                  {0, 0, -5},
                  0,
                  1,
                  true,
                  -0.1f,
                  {0, 0, -5},
                  0,
                  1},
             Case{"off the land the flags clear", {-3.0f, 4.5f, 0.0f}, {}, 1, 0, false, 0.0f, {}, 0, 0},
         }) {
        SCOPED_TRACE(c.name);
        Soldier* soldier = AddSoldier(0, c.position);
        SoldierBody& motion = soldier->body;
        motion.position = c.position;
        motion.velocity = c.velocity;
        motion.onTerrain = c.onTerrain;
        motion.onSoldier = c.onSoldier;
        EXPECT_EQ(FollowGround(world.physics, Dt, *soldier, false), c.onLand);
        EXPECT_FLOAT_EQ(motion.position.z, c.endZ);
        EXPECT_TRUE(Vec3::NearlyEqual(motion.velocity, c.endVelocity, 1e-6f));
        EXPECT_EQ(motion.onTerrain, c.endOnTerrain);
        EXPECT_EQ(motion.nearGround, c.nearGround);
        world.Clear();
    }
}

TEST_F(SoldierStepTest, BelowTheWorldASoldierFallsApart) {
    for (const float z : {-20.0f, -20.001f}) {
        SCOPED_TRACE(z);
        Soldier* soldier = AddSoldier(0, {0, 0, z});
        soldier->body.position = {0, 0, z};
        soldier->body.gravityScale = 0.0f;
        soldier->body.velocity = {1, 0, 0};
        world.physics.soldierGrid.Build(world.soldiers, IsSlowSoldierFrame(Dt));
        StepSoldier(world.physics, Dt, *soldier);
        EXPECT_FLOAT_EQ(soldier->body.position.z, z);
        EXPECT_EQ(soldier->health > 0.0f, z >= FallOutHeight);
        world.Clear();
    }
}
