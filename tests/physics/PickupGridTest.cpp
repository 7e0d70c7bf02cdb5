/*
 * Checks the grid that narrows down which pickups a soldier's pull has to look at. The first tests
 * hold its answers against a plain search over all items: it may list too many, but must not miss
 * one within reach. The last test runs the pull over a whole world twice, once asking every
 * grenade and once through AttractPickups, and wants equal results.
 */
#include "physics/PickupGrid.h"
#include "physics/PickupPull.h"
#include "physics/UnitSteps.h"
#include "tests/physics/PlayFixture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();

// Every item whose sphere's centre lies within reach of the point, asked of each item in turn.
std::vector<int> WithinReach(const std::vector<Sphere>& items, Vec3 point, float reach) {
    std::vector<int> found;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A distance that is NaN fails this comparison, so such items are not found here and have
        // a test of their own.
        if ((point - items[i].center).Length() <= reach) {
            found.push_back(static_cast<int>(i));
        }
    }
    return found;
}

// The generator has a fixed seed, so a failure comes back on every run. A reach of 0 is included
// because the grid must still work when the reach gives its cells no size.
TEST(PickupGridTest, EveryItemWithinReachIsNearInListOrder) {
    std::mt19937 random(11);
    for (const float reach : {0.0f, 0.4f, 3.0f, 7.5f}) {
        SCOPED_TRACE(reach);
        std::uniform_real_distribution<float> across(-30.0f, 30.0f);
        std::vector<Sphere> items;
        for (int i = 0; i < 300; ++i) {
            items.push_back({{across(random), across(random), across(random) * 0.1f}, 0.1f});
        }
        // On cell edges, at the reach from a point, and far out where cells are coarse.
        const float edge = reach * 1.01f;
        items.push_back({{edge, 0.0f, 0.0f}, 0.1f});
        items.push_back({{-edge, edge, 0.0f}, 0.1f});
        items.push_back({{reach, 0.0f, 0.0f}, 0.1f});
        // Far too large for a 32-bit cell number. Only point 1 below, which lies right on it,
        // requires it to be listed.
        items.push_back({{1e30f, -1e30f, 0.0f}, 0.1f});
        PickupGrid grid;
        grid.Build(items, reach);
        std::vector<int> near;
        for (int p = 0; p < 200; ++p) {
            const Vec3 point = p == 0   ? Vec3{0, 0, 0}
                               : p == 1 ? Vec3{1e30f, -1e30f, 0.0f}
                                        : Vec3{across(random), across(random), 0.0f};
            // The list is reused from point to point, so Near has to replace its contents;
            // leftovers would show up as unsorted or repeated entries. The search below relies on
            // that order too.
            grid.Near(point, near);
            ASSERT_TRUE(std::is_sorted(near.begin(), near.end()));
            ASSERT_EQ(near.end(), std::adjacent_find(near.begin(), near.end()));
            for (int i : WithinReach(items, point, reach)) {
                ASSERT_TRUE(std::binary_search(near.begin(), near.end(), i)) << "item " << i << " point " << p;
            }
        }
    }
}

TEST(PickupGridTest, WhatIsNoNumberIsAskedEverywhere) {
    const std::vector<Sphere> items = {
        {{0, 0, 0}, 0.1f}, {{NaN, 0, 0}, 0.1f}, {{0, 0, NaN}, 0.1f}, {{50, 0, 0}, NaN}, {{Infinity, 0, 0}, 0.1f},
    };
    PickupGrid grid;
    grid.Build(items, 2.0f);
    std::vector<int> near;
    grid.Near({50, 50, 0}, near);
    // Only item 0 has a proper place, and it is well beyond the reach of 2. One NaN in the centre
    // or radius, or an infinite centre, is enough to have an item listed for every point.
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), near);
    grid.Near({NaN, 0, 0}, near);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), near);
}

// The pull as each soldier asked every grenade in turn.
void PullEveryGrenade(World& world) {
    // The order of soldiers matters: when two pull the same grenade, the later one's velocity
    // stands and the divisor goes up.
    for (Soldier* soldier : world.soldiers) {
        if (soldier->health <= 0.0f || !soldier->CanTakeGrenade()) {
            continue;
        }
        const Vec3 target = soldier->model.FindBone("Chest")->WorldMatrix().Translation();
        for (GrenadePickup* grenade : world.droppedGrenades) {
            PullPickup(target, soldier->collision.GetSphere().radius, soldier->type, grenade->collision.GetSphere(),
                       grenade->body);
        }
    }
}

TEST_F(PlayTest, PullsLookingOnlyAroundEachSoldierMoveTheGrenadesAsAskingEveryGrenadeDoes) {
    // Room for grenades, with the soldiers' own taken away below, lets them pull at all.
    GrenadeTypes[0].maxCount = 3;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> across(-12.0f, 12.0f);
    for (int i = 0; i < 24; ++i) {
        Soldier* soldier = AddSoldier(i % 2, {across(random), across(random), 0.0f});
        soldier->type = i % 3 == 0 ? FarReachingSoldierType : 0;
        soldier->grenades.clear();
    }
    // A dead soldier, one of the far-reaching ones, whom both ways must pass over.
    world.soldiers[3]->health = 0.0f;
    std::vector<GrenadePickup*> grenades;
    for (int i = 0; i < 80; ++i) {
        // Heights run from 0.4 to 1.6, around the chests at 1.4.
        grenades.push_back(AddGrenade({across(random), across(random), 1.0f + across(random) * 0.05f}));
    }
    std::vector<RigidBody> before;
    for (GrenadePickup* grenade : grenades) {
        before.push_back(grenade->body);
    }
    PullEveryGrenade(world);
    std::vector<RigidBody> expected;
    for (std::size_t i = 0; i < grenades.size(); ++i) {
        expected.push_back(grenades[i]->body);
        // Puts back the state from before the first run; otherwise the second would add its pulls
        // to the first's.
        grenades[i]->body = before[i];
    }
    AttractPickups(world.physics);
    int pulled = 0;
    for (std::size_t i = 0; i < grenades.size(); ++i) {
        const RigidBody& body = grenades[i]->body;
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].stopAfterStep, body.stopAfterStep);
        EXPECT_EQ(expected[i].dampingDivisor, body.dampingDivisor);
        // No tolerance: the same pulls in the same order give the very same floats.
        EXPECT_TRUE(Vec3::NearlyEqual(expected[i].velocity, body.velocity, 0.0f));
        // The flag is 1 on a pulled grenade, so the sum counts them.
        pulled += body.stopAfterStep;
    }
    // Enough of them, some by two soldiers, for the comparison to say something.
    EXPECT_GT(pulled, 5);
    // A divisor above 1 means that a second soldier pulled the same grenade.
    EXPECT_TRUE(std::any_of(grenades.begin(), grenades.end(),
                            [](const GrenadePickup* grenade) { return grenade->body.dampingDivisor > 1.0f; }));
}

}  // namespace
