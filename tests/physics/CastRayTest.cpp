/*
 * Checks what a ray cast through the world reports: the nearest hit among the kinds its mask
 * admits, leaving out one skipped object. The first tests use a few boxes and flat land, where the
 * answers can be worked out by hand. The last one fills hilly land with random boxes, records
 * plain casts, and then repeats them inside a ray pass, expecting identical results. The objects
 * must therefore stay unchanged from the plain casts until the pass closes.
 */
#include "physics/PhysicsSystem.h"
#include "tests/physics/WorldBoxesFixture.h"
#include "tests/world/terrain/SyntheticTerrain.h"
#include "units/Soldier.h"

#include <cmath>
#include <random>
#include <vector>

namespace {

class CastRayTest : public WorldBoxesTest {
protected:
    // The ray runs along +x from x = -10, so a box centred at x is met at x - 1: at -1 for the one
    // at 0, at 4 for the one at 5.
    bool Cast(unsigned mask, const void* skip, RayHit& hit) {
        return world.physics.CastRay({{-10, 0.1f, 0.2f}, {1, 0, 0}}, mask, hit, skip, 3, 1);
    }
};

}  // namespace

TEST_F(CastRayTest, TheNearestHitWinsAndTiesGoToTheEarlierList) {
    // Added before the nearer box, so a cast that took the first hit in the list instead of the
    // closest would return this one.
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
    // With the nearer box skipped the ray goes on to the one behind it; skipping removes an object
    // and does not end the ray.
    ASSERT_TRUE(Cast(QueryModelObjects, level, hit));
    EXPECT_EQ(far, hit.part);
    EXPECT_NEAR(4.0f, hit.point.x, 1e-4f);
    // Skipping the soldier leaves the model object in front of it.
    ASSERT_TRUE(Cast(QueryAll, soldier, hit));
    EXPECT_EQ(level, hit.part);

    RayHit untouched;
    // A marker value: a cast that finds nothing must leave the caller's hit as it was.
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
    // Here the skip object is the soldier, which must not hide the land beneath it.
    ASSERT_TRUE(world.physics.CastRay(down, QueryTerrain, hit, soldier, 3, 1));
    EXPECT_EQ(&world.terrain, hit.part);
    EXPECT_EQ(HitTerrain, hit.partKind);
    // With every kind admitted the soldier's box is met before the ground it covers.
    ASSERT_TRUE(world.physics.CastRay(down, QueryAll, hit, nullptr, 3, 1));
    EXPECT_EQ(soldier, hit.part);
    EXPECT_FALSE(world.physics.CastRay(down, QueryTerrain, hit, &world.terrain, 3, 1));

    // Segments stop at their end.
    ASSERT_TRUE(world.physics.CastSegment({{-10, 0.1f, 0.2f}, {0, 0.1f, 0.2f}}, QuerySoldiers, hit, nullptr, 3, 1));
    EXPECT_NEAR(-1.0f, hit.point.x, 1e-4f);
    // This segment ends at x = -2, one unit short of the box face at -1, while the one above
    // reaches x = 0 and hits.
    EXPECT_FALSE(world.physics.CastSegment({{-10, 0.1f, 0.2f}, {-2, 0.1f, 0.2f}}, QueryAll, hit, nullptr, 3, 1));
    world.RemoveSoldier(soldier);
}

// A side's sight pass casts through the objects taken once, and the land only as far as the nearest
// of them: every hit must be the one of the plain cast, on hilly land among scattered boxes.
TEST_F(CastRayTest, RaysOfASightPassHitWhatThePlainCastHits) {
    FillTerrain(world.terrain, GridLand(
                                   8, -40.0f, -40.0f, 80.0f,
                                   [](float x, float y) { return 2.0f * std::sin(0.2f * x) + std::cos(0.15f * y); },
                                   [](float, float) { return 0.0f; }));
    // One cast with its arguments and the plain result, kept for the comparison. Inside this test
    // the name hides the fixture's Cast method.
    struct Cast {
        Ray ray;
        unsigned mask;
        const void* skip;
        int flag;
        bool found;
        RayHit hit;
    };
    // Nothing is cleared between seeds, so later rounds cast among the earlier boxes too: 24 are
    // added for each seed.
    for (const unsigned seed : {2u, 9u, 31u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> across(-30.0f, 30.0f);
        std::uniform_real_distribution<float> height(-1.0f, 4.0f);
        // Braces evaluate from left to right, so x, y and height are drawn in a fixed order; as
        // arguments in parentheses the order would be open.
        const auto somewhere = [&] { return Vec3{across(random), across(random), height(random)}; };
        // Nothing and the terrain are skip choices as well, beside the objects added below.
        std::vector<const void*> skips = {nullptr, &world.terrain};
        for (int i = 0; i < 12; ++i) {
            skips.push_back(AddModelObject(somewhere()));
            skips.push_back(AddSoldier(somewhere()));
        }
        std::vector<Cast> casts;
        for (int i = 0; i < 400; ++i) {
            // Mostly from a point towards a soldier, as a soldier looks at another.
            const Vec3 from = somewhere();
            const Vec3 towards =
                i % 4 == 0 ? somewhere() : world.soldiers[random() % world.soldiers.size()]->collision.centre;
            Cast cast = {{from, (towards - from).Normalized()},
                         i % 5 == 0 ? QuerySoldiers | QueryTerrain : QueryAll,
                         skips[random() % skips.size()],
                         i % 2,
                         false,
                         {}};
            // All plain casts are finished before the pass opens; cast later, they would go
            // through the pass and be compared with themselves.
            cast.found = world.physics.CastRay(cast.ray, cast.mask, cast.hit, cast.skip, 0, cast.flag);
            casts.push_back(cast);
        }
        // Open until the end of this seed's round. It closes before the next round adds objects,
        // which a pass that took its objects once would not know.
        const RayPass::Scope pass(world.physics.rayPass);
        for (std::size_t i = 0; i < casts.size(); ++i) {
            const Cast& plain = casts[i];
            RayHit hit;
            ASSERT_EQ(plain.found, world.physics.CastRay(plain.ray, plain.mask, hit, plain.skip, 0, plain.flag))
                << "ray " << i;
            if (plain.found) {
                ASSERT_EQ(plain.hit.part, hit.part) << "ray " << i;
                ASSERT_EQ(plain.hit.partKind, hit.partKind);
                // Exactly zero, without tolerance: the pass may save work but must not shift a hit
                // even by rounding.
                ASSERT_EQ(0.0f, Vec3::DistanceSquared(plain.hit.point, hit.point));
                ASSERT_EQ(0.0f, Vec3::DistanceSquared(plain.hit.normal, hit.normal));
            }
        }
    }
}
