/*
 * Finds the dropped grenades, dropped weapons and loose scrap that a sphere touches by running one
 * template over the world's three lists. While the pickup pass is open and the query radius is
 * within its reach, a list is filed in a grid and the candidates near the centre are tested;
 * otherwise the whole list is walked. Both ways end in the same exact sphere test, so the grid
 * narrows the search without deciding it. A filing is kept by the pass and used again while the
 * list holds the same pointers in the same order.
 */
#include "units/PickupQuery.h"

#include "core/SphereTests.h"
#include "physics/PickupPass.h"
#include "units/Weapon.h"
#include "world/GrenadePickup.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

Sphere ItemSphere(const ModelCollision& collision, Vec3 position) {
    return collision.IsAttached() ? collision.GetSphere() : Sphere{position, 0.0f};
}

Sphere PickupSphere(GrenadePickup* pickup) { return ItemSphere(pickup->collision, pickup->GetPosition()); }
Sphere PickupSphere(Weapon* weapon) { return ItemSphere(weapon->collision, weapon->GetPosition()); }
Sphere PickupSphere(const ScrapPiece* piece) {
    return piece->collision ? piece->collision->GetSphere() : Sphere{piece->body.position, 0.0f};
}

bool Takeable(const GrenadePickup*) { return true; }
bool Takeable(const Weapon*) { return true; }
bool Takeable(const ScrapPiece* piece) { return piece->timer <= 0.0f; }

template <typename T>
bool TouchesPickup(const Sphere& sphere, T* item) {
    return Takeable(item) && TestSphereSphere(sphere, PickupSphere(item));
}

// Whether the filing holds the list's items in its order; compared as bytes, as the long lists of a
// battle are asked once for every soldier.
template <typename T>
bool SameItems(const std::vector<T*>& list, const std::vector<const void*>& items) {
    static_assert(sizeof(T*) == sizeof(const void*));
    return list.size() == items.size() && std::memcmp(list.data(), items.data(), list.size() * sizeof(T*)) == 0;
}

// Files the list again when it is not the one filed; the reach covers the widest item.
template <typename T>
void RefilePickups(const std::vector<T*>& list, PickupPass::FiledList& filed) {
    if (filed.filed && SameItems(list, filed.items)) {
        return;
    }
    filed.filed = true;
    filed.items.assign(list.begin(), list.end());
    std::vector<Sphere> spheres;
    spheres.reserve(list.size());
    float widest = 0.0f;
    // Pieces whose timer still runs are filed too: Takeable is asked at query time, so a timer
    // that runs out needs no new filing.
    for (T* item : list) {
        spheres.push_back(PickupSphere(item));
        widest = std::max(widest, std::fabs(spheres.back().radius));
    }
    // Touching spheres have centres no further apart than the sum of their radii. With a widest
    // item of 0.5 the grid must therefore reach 0.5 + QueryReach.
    filed.grid.Build(spheres, widest + PickupPass::QueryReach);
}

template <typename T>
void CollectPickupsOf(const std::vector<T*>& list, int kind, const Sphere& sphere, PickupPass& pass,
                      std::vector<PickupHit>& hits) {
    if (list.empty()) {
        return;
    }
    // A sphere wider than QueryReach could touch items beyond the grid's reach, so it walks the
    // list. The negated comparison sends a NaN radius the same way.
    if (!pass.IsOpen() || !(std::fabs(sphere.radius) <= PickupPass::QueryReach)) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (TouchesPickup(sphere, list[i])) {
                hits.push_back({static_cast<int>(i), kind});
            }
        }
        return;
    }
    PickupPass::FiledList& filed = pass.List(kind);
    RefilePickups(list, filed);
    std::vector<int>& near = pass.Candidates();
    filed.grid.Near(sphere.center, near);
    for (int i : near) {
        if (TouchesPickup(sphere, list[static_cast<std::size_t>(i)])) {
            hits.push_back({i, kind});
        }
    }
}

}  // namespace

std::vector<PickupHit> PickupsInSphere(World& world, const Sphere& sphere) {
    std::vector<PickupHit> hits;
    PickupPass& pass = world.physics.pickupPass;
    CollectPickupsOf(world.droppedGrenades, PickupHit::Grenade, sphere, pass, hits);
    CollectPickupsOf(world.droppedWeapons, PickupHit::DroppedWeapon, sphere, pass, hits);
    CollectPickupsOf(world.looseScrap, PickupHit::Scrap, sphere, pass, hits);
    return hits;
}
