#include "units/PickupQuery.h"

#include "core/SphereTests.h"
#include "units/Weapon.h"
#include "world/GrenadePickup.h"
#include "world/World.h"

namespace {

Sphere ItemSphere(const ModelCollision& collision, Vec3 position) {
    return collision.IsAttached() ? collision.GetSphere() : Sphere{position, 0.0f};
}

}  // namespace

std::vector<PickupHit> PickupsInSphere(World& world, const Sphere& sphere) {
    std::vector<PickupHit> hits;
    for (std::size_t i = 0; i < world.droppedGrenades.size(); ++i) {
        GrenadePickup* pickup = world.droppedGrenades[i];
        if (TestSphereSphere(sphere, ItemSphere(pickup->collision, pickup->GetPosition()))) {
            hits.push_back({static_cast<int>(i), PickupHit::Grenade});
        }
    }
    for (std::size_t i = 0; i < world.droppedWeapons.size(); ++i) {
        Weapon* weapon = world.droppedWeapons[i];
        if (TestSphereSphere(sphere, ItemSphere(weapon->collision, weapon->GetPosition()))) {
            hits.push_back({static_cast<int>(i), PickupHit::DroppedWeapon});
        }
    }
    for (std::size_t i = 0; i < world.looseScrap.size(); ++i) {
        const ScrapPiece* piece = world.looseScrap[i];
        const Sphere pieceSphere =
            piece->collision ? piece->collision->GetSphere() : Sphere{piece->body.position, 0.0f};
        if (piece->timer <= 0.0f && TestSphereSphere(sphere, pieceSphere)) {
            hits.push_back({static_cast<int>(i), PickupHit::Scrap});
        }
    }
    return hits;
}
