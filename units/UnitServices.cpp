#include "units/UnitServices.h"

#include "world/World.h"

namespace {

UnitServices defaults;
UnitServices* installed = nullptr;

}  // namespace

UnitServices& GetUnitServices() { return installed ? *installed : defaults; }

void SetUnitServices(UnitServices* services) { installed = services; }

void UnitServices::Explode(World* world, Vec3 centre, float radius, float damage, Soldier* attacker) {
    if (world) {
        world->physics.Explode({centre, radius}, damage, attacker);
    }
}
