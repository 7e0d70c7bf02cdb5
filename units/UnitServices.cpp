/*
 * Keeps the one services object that units reach through GetUnitServices, and the default versions
 * that forward to the world's bots and physics.
 */
#include "units/UnitServices.h"

#include "world/World.h"

namespace {

UnitServices defaults;
UnitServices* installed = nullptr;

}  // namespace

// The pointer is read on each call, so a reference kept from before SetUnitServices still names
// the earlier services.
UnitServices& GetUnitServices() { return installed ? *installed : defaults; }

void SetUnitServices(UnitServices* services) { installed = services; }

void UnitServices::WatchProjectile(World* world, Projectile* projectile) {
    if (world) {
        world->ai.WatchProjectile(projectile);
    }
}

void UnitServices::UnwatchProjectile(World* world, Projectile* projectile) {
    if (world) {
        world->ai.UnwatchProjectile(projectile);
    }
}

void UnitServices::AddDangerEvent(World* world, Vec3 position, float radius) {
    if (world) {
        world->ai.AddDangerEvent(position, radius, nullptr);
    }
}

void UnitServices::Explode(World* world, Vec3 centre, float radius, float damage, Soldier* attacker) {
    if (world) {
        world->physics.Explode({centre, radius}, damage, attacker);
    }
}
