#include "model/Bone.h"
#include "physics/PhysicsSystem.h"
#include "physics/PickupGrid.h"
#include "physics/PickupPull.h"
#include "physics/UnitSteps.h"
#include "units/Soldier.h"
#include "units/Weapon.h"
#include "world/GrenadePickup.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>

namespace {

struct Puller {
    Soldier* soldier;
    Vec3 target;   // as his model was posed before this frame's step
    Vec3 stepped;  // carried along by his step
    float radius;
};

Puller PullerOf(Soldier& soldier) {
    const float radius = soldier.collision.GetSphere().radius;
    Bone* chest = soldier.model.FindBone("Chest");
    Bone* root = soldier.model.Root();
    if (!chest || !root) {
        return {&soldier, soldier.GetPosition(), soldier.GetPosition(), radius};
    }
    const Vec3 target = chest->WorldMatrix().Translation();
    return {&soldier, target, target + (soldier.GetPosition() - root->WorldMatrix().Translation()), radius};
}

// The items of one kind that may be pulled this step, with their spheres, filed by place. A pull
// changes only the item's velocity, so the spheres hold for the whole pass.
template <typename Item>
struct Pullable {
    std::vector<Item*> items;
    std::vector<Sphere> spheres;
    PickupGrid grid;

    void Add(Item* item, const Sphere& sphere) {
        items.push_back(item);
        spheres.push_back(sphere);
    }

    // The grid is as wide as the farthest soldier's reach and the largest item.
    void File(float farthestReach) {
        float largest = 0.0f;
        for (const Sphere& sphere : spheres) {
            if (std::isfinite(sphere.radius)) {
                largest = std::max(largest, sphere.radius);
            }
        }
        grid.Build(spheres, farthestReach + largest);
    }

    // The items the puller may reach, in list order; all of them for a reach that is no number.
    const std::vector<int>& Near(const Puller& puller, std::vector<int>& out) const {
        if (std::isfinite(PullReach(puller.radius, puller.soldier->type))) {
            grid.Near(puller.target, out);
        } else {
            out.resize(items.size());
            for (std::size_t i = 0; i < out.size(); ++i) {
                out[i] = static_cast<int>(i);
            }
        }
        return out;
    }
};

}  // namespace

// Each soldier's pulls touch only the items he pulls, so only the order of the soldiers matters: an
// item pulled by two takes the later one's velocity.
void AttractPickups(PhysicsSystem& physics) {
    World& world = *physics.world;
    std::vector<Puller> pullers;
    float farthest = 0.0f;
    for (Soldier* soldier : world.soldiers) {
        if (soldier->health <= 0.0f) {
            continue;
        }
        pullers.push_back(PullerOf(*soldier));
        const float reach = PullReach(pullers.back().radius, soldier->type);
        if (std::isfinite(reach)) {
            farthest = std::max(farthest, reach);
        }
    }
    if (pullers.empty()) {
        return;
    }
    Pullable<GrenadePickup> grenades;
    for (GrenadePickup* grenade : world.droppedGrenades) {
        grenades.Add(grenade, grenade->collision.GetSphere());
    }
    Pullable<ScrapPiece> pieces;
    for (ScrapPiece* piece : world.looseScrap) {
        if (piece->timer <= 0.0f && piece->bone && piece->collision) {
            pieces.Add(piece, piece->collision->GetSphere());
        }
    }
    Pullable<Weapon> weapons;
    for (Weapon* weapon : world.droppedWeapons) {
        weapons.Add(weapon, weapon->collision.GetSphere());
    }
    grenades.File(farthest);
    pieces.File(farthest);
    weapons.File(farthest);
    std::vector<int> near;
    for (const Puller& puller : pullers) {
        Soldier& soldier = *puller.soldier;
        // Dropped weapons and grenades move in steps of a short frame at most, the pull's move in the
        // first; a piece makes its move over the whole frame, and is pulled over it.
        auto pull = [&](const Sphere& item, RigidBody& body) {
            PullPickup(puller.target, puller.radius, soldier.type, item, body);
        };
        // Most items lie out of every soldier's reach: that is asked first, the soldier's needs after.
        auto inReach = [&](const Sphere& item) { return WithinPull(puller.target, puller.radius, soldier.type, item); };
        if (!grenades.items.empty() && soldier.CanTakeGrenade()) {
            for (int i : grenades.Near(puller, near)) {
                pull(grenades.spheres[i], grenades.items[i]->body);
            }
        }
        for (int i : pieces.Near(puller, near)) {
            ScrapPiece& piece = *pieces.items[i];
            if (inReach(pieces.spheres[i]) && soldier.LimbStatus(piece.bone->name) != 0) {
                PullPickupOverStep(puller.target, puller.stepped, physics.dt, puller.radius, soldier.type,
                                   pieces.spheres[i], piece.body);
            }
        }
        for (int i : weapons.Near(puller, near)) {
            if (inReach(weapons.spheres[i]) && soldier.CanTakeAmmo(weapons.items[i])) {
                pull(weapons.spheres[i], weapons.items[i]->body);
            }
        }
    }
}
