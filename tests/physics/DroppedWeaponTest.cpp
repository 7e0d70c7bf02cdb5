#include "physics/PhysicsSystem.h"
#include "tests/physics/PhysicsWorldFixture.h"
#include "units/Weapon.h"
#include "world/terrain/TerrainCollision.h"

#include <vector>

namespace {

constexpr float Middle = -20.5f;

void AddSquare(std::vector<Triangle>& triangles, float x, float y) {
    Triangle a, b;
    a.vertex[0] = {x, y, 0}, a.vertex[1] = {x + 1, y, 0}, a.vertex[2] = {x, y + 1, 0};
    b.vertex[0] = {x + 1, y, 0}, b.vertex[1] = {x + 1, y + 1, 0}, b.vertex[2] = {x, y + 1, 0};
    for (Triangle* t : {&a, &b}) {
        t->normal = {0, 0, 1};
        triangles.push_back(*t);
    }
}

// Two flat strips of land at z = 0 in unit squares, x in [-22, -21] and [-20, -19], y in [-28, -24],
// with nothing between them; a field of squares far off in y makes the collision cells a unit wide.
void FillStrips(TerrainCollision& collision) {
    std::vector<Triangle> triangles;
    for (const float x0 : {-22.0f, -20.0f}) {
        for (float x = x0; x < x0 + 1.0f; x += 1.0f) {
            for (float y = -28.0f; y < -24.0f; y += 1.0f) {
                AddSquare(triangles, x, y);
            }
        }
    }
    for (float x = -30.0f; x < -10.0f; x += 1.0f) {
        for (float y = -40.0f; y < -32.0f; y += 1.0f) {
            AddSquare(triangles, x, y);
        }
    }
    IndexedTriangles::Build(collision.land, triangles);
    collision.AssignCells(-30, -40, -10, -24);
}

}  // namespace

class DroppedWeaponTest : public PhysicsWorldTest {};

// A long weapon lies across two strips of land in the cells beside the one under its centre, which
// holds none; missing them would let it fall through.
TEST_F(DroppedWeaponTest, ALongWeaponRestsOnLandBesideItsCentreAtNegativeCoordinates) {
    FillStrips(world.terrain.collision);
    ASSERT_EQ(world.terrain.collision.cellWidth, 1);
    ASSERT_EQ(world.terrain.collision.cellHeight, 1);
    constexpr float HalfHeight = 0.2f;
    const Vec3 at = {Middle, -26.3f, 1.0f};
    Weapon* weapon = world.CreateWeapon(-1, 0);
    weapon->model.CreateEmpty(false);
    weapon->model.Data()->RandomID = 0.5f;
    FillBox(weapon->model.Root()->mesh, "rifle", {0, 0, 0}, {4.0f, 0.3f, HalfHeight});
    weapon->model.Root()->SetPosition(at, false);
    ASSERT_TRUE(weapon->collision.Attach(weapon->model, "rifle"));
    weapon->collision.UpdateTransforms();
    weapon->collision.UpdateSphere();
    weapon->body.position = at;
    world.AddDroppedWeapon(weapon);

    world.physics.dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 180; ++frame) {
        world.physics.StepItems();
    }
    EXPECT_NEAR(weapon->body.position.z, HalfHeight, 0.05f);
    EXPECT_NEAR(weapon->body.position.x, Middle, 1e-3f);
    EXPECT_TRUE(weapon->body.resting);
    EXPECT_NEAR(weapon->model.Root()->WorldMatrix().Translation().z, weapon->body.position.z, 1e-4f);
}
