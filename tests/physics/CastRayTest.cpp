#include "physics/PhysicsSystem.h"
#include "tests/physics/WorldBoxesFixture.h"
#include "tests/world/terrain/SyntheticTerrain.h"
#include "units/Soldier.h"

namespace {

class CastRayTest : public WorldBoxesTest {
protected:
    bool Cast(unsigned mask, const void* skip, RayHit& hit) {
        return world.physics.CastRay({{-10, 0.1f, 0.2f}, {1, 0, 0}}, mask, hit, skip, 3, 1);
    }
};

}  // namespace

TEST_F(CastRayTest, TheNearestHitWinsAndTiesGoToTheEarlierList) {
    ModelObject* far = AddModelObject(5);
    Soldier* soldier = AddSoldier(0);
    ModelObject* level = AddModelObject(0);
    RayHit hit;
    ASSERT_TRUE(Cast(QueryAll, nullptr, hit));
    // The soldier and the second model object are hit at the same point: model objects come first.
    EXPECT_EQ(level, hit.part);
    EXPECT_EQ(HitModelObject, hit.partKind);
    EXPECT_NEAR(-1.0f, hit.point.x, 1e-4f);

    ASSERT_TRUE(Cast(QuerySoldiers, nullptr, hit));
    EXPECT_EQ(soldier, hit.part);
    EXPECT_EQ(HitSoldier, hit.partKind);
    ASSERT_TRUE(Cast(QueryModelObjects, level, hit));
    EXPECT_EQ(far, hit.part);
    EXPECT_NEAR(4.0f, hit.point.x, 1e-4f);
    // Skipping the soldier leaves the model object in front of it.
    ASSERT_TRUE(Cast(QueryAll, soldier, hit));
    EXPECT_EQ(level, hit.part);

    RayHit untouched;
    untouched.point = {7, 7, 7};
    EXPECT_FALSE(Cast(0, nullptr, untouched));
    EXPECT_FALSE(Cast(QueryGeneric | QueryTrees | QueryScrap, nullptr, untouched));
    EXPECT_EQ(7.0f, untouched.point.x);
    world.RemoveSoldier(soldier);
}

TEST_F(CastRayTest, TheTerrainIsSkippedOnlyWhenItIsTheSkipObject) {
    // Flat ground at height 0.
    FillTerrain(world.terrain,
                GridLand(
                    8, -100.0f, -100.0f, 200.0f, [](float, float) { return 0.0f; }, [](float, float) { return 0.0f; }));
    Soldier* soldier = AddSoldier(0);
    const Ray down = {{0, 0, 10}, {0, 0, -1}};
    RayHit hit;
    ASSERT_TRUE(world.physics.CastRay(down, QueryTerrain, hit, soldier, 3, 1));
    EXPECT_EQ(&world.terrain, hit.part);
    EXPECT_EQ(HitTerrain, hit.partKind);
    ASSERT_TRUE(world.physics.CastRay(down, QueryAll, hit, nullptr, 3, 1));
    EXPECT_EQ(soldier, hit.part);
    EXPECT_FALSE(world.physics.CastRay(down, QueryTerrain, hit, &world.terrain, 3, 1));

    // Segments stop at their end.
    ASSERT_TRUE(world.physics.CastSegment({{-10, 0.1f, 0.2f}, {0, 0.1f, 0.2f}}, QuerySoldiers, hit, nullptr, 3, 1));
    EXPECT_NEAR(-1.0f, hit.point.x, 1e-4f);
    EXPECT_FALSE(world.physics.CastSegment({{-10, 0.1f, 0.2f}, {-2, 0.1f, 0.2f}}, QueryAll, hit, nullptr, 3, 1));
    world.RemoveSoldier(soldier);
}
