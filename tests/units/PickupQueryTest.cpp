/*
 * Checks PickupsInSphere against a plain walk over the world's grenades, weapons and loose scrap,
 * which AskEveryItem does to build the expected hits. Random spheres are asked with a
 * PickupPass::Scope open and then with none, while items are taken and dropped between the
 * questions. A last part moves items between two passes. The hits are compared as ordered lists,
 * so their order counts as well as their content.
 */
#include "units/PickupQuery.h"
#include "core/SphereTests.h"
#include "physics/PickupPass.h"
#include "tests/units/SoldierFixture.h"
#include "units/Weapon.h"
#include "world/GrenadePickup.h"

#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace {

// Turns the hits into pairs, which compare with the standard == inside ASSERT_EQ, and keeps their
// order.
std::vector<std::pair<int, int>> KindsAndIndices(const std::vector<PickupHit>& hits) {
    std::vector<std::pair<int, int>> out;
    for (const PickupHit& hit : hits) {
        out.emplace_back(hit.kind, hit.index);
    }
    return out;
}

// Every item asked in turn; the items of these tests have no collision, so each is a point.
template <typename T>
void AskEvery(const std::vector<T*>& list, int kind, const Sphere& sphere, std::vector<PickupHit>& hits) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (TestSphereSphere(sphere, {list[i]->GetPosition(), 0.0f})) {
            hits.push_back({static_cast<int>(i), kind});
        }
    }
}

// The order of grenades, weapons and scrap, each by rising index, is part of the expected answer.
// An index is a place in the world's list, so it holds only until that list changes.
std::vector<PickupHit> AskEveryItem(const World& world, const Sphere& sphere) {
    std::vector<PickupHit> hits;
    AskEvery(world.droppedGrenades, PickupHit::Grenade, sphere, hits);
    AskEvery(world.droppedWeapons, PickupHit::DroppedWeapon, sphere, hits);
    for (std::size_t i = 0; i < world.looseScrap.size(); ++i) {
        const ScrapPiece* piece = world.looseScrap[i];
        // Scrap whose timer still runs is no hit. The test gives about three pieces in ten a timer
        // of 1, so both sorts lie among the items.
        if (piece->timer <= 0.0f && TestSphereSphere(sphere, {piece->body.position, 0.0f})) {
            hits.push_back({static_cast<int>(i), PickupHit::Scrap});
        }
    }
    return hits;
}

// The soldiers' thinks ask through the filed items: every answer must be that of asking every
// item, while items come and go between the questions, inside the pass and out of it.
TEST_F(SoldierTest, FiledPickupQueriesAnswerAsAskingEveryItem) {
    for (const unsigned seed : {3u, 17u, 40u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> across(-12.0f, 12.0f);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        // Heights are a tenth of the spread, within 1.2 of zero, so the items lie in a flat layer.
        // The braces draw the three numbers from left to right, which keeps a seed's places the
        // same from run to run.
        const auto somewhere = [&] { return Vec3{across(random), across(random), across(random) * 0.1f}; };
        const auto drop = [&] {
            GrenadePickup* pickup = world.CreateGrenadePickup();
            pickup->SetPosition(somewhere());
            world.AddDroppedGrenade(pickup);
            Weapon* weapon = world.CreateWeapon(1, 1);
            weapon->SetPosition(somewhere());
            world.AddDroppedWeapon(weapon);
            LoosePiece("Head", 0, somewhere())->timer = unit(random) < 0.3f ? 1.0f : 0.0f;
        };
        for (int i = 0; i < 60; ++i) {
            drop();
        }
        for (const bool open : {true, false}) {
            // The optional holds the pass open through all 300 queries of the first round and
            // closes it at the end of that round.
            std::optional<PickupPass::Scope> pass;
            if (open) {
                pass.emplace(world.physics.pickupPass);
            }
            for (int query = 0; query < 300; ++query) {
                // Mostly soldier-sized spheres, some wider than the filing serves.
                const float radius = unit(random) < 0.9f ? 2.5f * unit(random) : 8.0f * unit(random);
                const Sphere sphere = {somewhere(), radius};
                ASSERT_EQ(KindsAndIndices(AskEveryItem(world, sphere)), KindsAndIndices(PickupsInSphere(world, sphere)))
                    << "query " << query;
                if (query % 10 == 0) {
                    // Taking items from near the front changes which item an index names, so an
                    // open pass has to follow removals as well as additions.
                    world.RemoveDroppedGrenade(world.droppedGrenades[static_cast<std::size_t>(query) % 7]);
                    world.TakeScrap(world.looseScrap[static_cast<std::size_t>(query) % 5]);
                    drop();
                }
            }
        }
    }
    // Each pass files afresh: between passes the same items move.
    const Sphere middle = {{0.0f, 0.0f, 0.0f}, 2.5f};
    // The first round moves nothing, as its factor is 1. The second shrinks places to a twelfth,
    // at most about 1.42 from the middle, so all grenades and weapons fall inside the 2.5 sphere
    // and places kept from the first pass would miss many.
    for (const float spread : {12.0f, 1.0f}) {
        for (GrenadePickup* pickup : world.droppedGrenades) {
            pickup->SetPosition(pickup->GetPosition() * (spread / 12.0f));
        }
        for (Weapon* weapon : world.droppedWeapons) {
            weapon->SetPosition(weapon->GetPosition() * (spread / 12.0f));
        }
        const PickupPass::Scope pass(world.physics.pickupPass);
        ASSERT_EQ(KindsAndIndices(AskEveryItem(world, middle)), KindsAndIndices(PickupsInSphere(world, middle)));
    }
}

}  // namespace
