#include "model/Bone.h"
#include "physics/PhysicsSystem.h"
#include "physics/PickupPull.h"
#include "physics/UnitSteps.h"
#include "units/Soldier.h"
#include "units/Weapon.h"
#include "world/GrenadePickup.h"
#include "world/World.h"

namespace {

Vec3 PullTarget(Soldier& soldier) {
    Bone* chest = soldier.model.FindBone("Chest");
    if (!chest) {
        return soldier.GetPosition();
    }
    return chest->WorldMatrix().Translation();
}

}  // namespace

void AttractPickups(PhysicsSystem& physics) {
    World& world = *physics.world;
    for (Soldier* soldier : world.soldiers) {
        if (soldier->health <= 0.0f) {
            continue;
        }
        const Vec3 target = PullTarget(*soldier);
        const float radius = soldier->collision.GetSphere().radius;
        auto pull = [&](const Sphere& item, RigidBody& body) { PullPickup(target, radius, soldier->type, item, body); };
        // Most items lie out of every soldier's reach: that is asked first, the soldier's needs after.
        auto inReach = [&](const Sphere& item) { return WithinPull(target, radius, soldier->type, item); };
        for (GrenadePickup* grenade : world.droppedGrenades) {
            if (!soldier->CanTakeGrenade()) {
                break;
            }
            pull(grenade->collision.GetSphere(), grenade->body);
        }
        for (ScrapPiece* piece : world.looseScrap) {
            if (piece->timer <= 0.0f && piece->bone && piece->collision && inReach(piece->collision->GetSphere()) &&
                soldier->LimbStatus(piece->bone->name) != 0) {
                pull(piece->collision->GetSphere(), piece->body);
            }
        }
        for (Weapon* weapon : world.droppedWeapons) {
            if (inReach(weapon->collision.GetSphere()) && soldier->CanTakeAmmo(weapon)) {
                pull(weapon->collision.GetSphere(), weapon->body);
            }
        }
    }
}
