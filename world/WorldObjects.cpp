/*
 * Creates the world's soldiers, vehicles, generic objects, weapons, grenade pickups and ground
 * areas, enters them in the world's lists and takes them out again. For objects with a model,
 * creation appends to the owning list and marks the matching pool dirty. Removal cuts the
 * references held by soldiers, the AI and the renderer before the memory is freed. Removals call
 * other removals while holding the world's lock, so the same thread must be able to take it again.
 * Dropped weapons and grenades stand in a second list besides the owning one.
 */
#include "world/World.h"

#include "core/ScopedLock.h"
#include "model/Model.h"
#include "scene/SceneRenderer.h"
#include "units/PlayerController.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"
#include "world/ListErase.h"

namespace {

// The entries appended to a list since it held count entries.
template <typename T>
std::vector<T*> AddedSince(const std::vector<T*>& list, std::size_t count) {
    // Returns a copy, because the callers remove these entries from the source list while walking
    // them. With count 3 and a list of 5 it yields the last two; the min gives an empty result if
    // the list has shrunk below count.
    return std::vector<T*>(list.begin() + static_cast<std::ptrdiff_t>(std::min(count, list.size())), list.end());
}

}  // namespace

Soldier* World::CreateSoldier(int soldierType, int team, Vec3 position, float heading) {
    // The upper bound also ends the loop below: AddTeam refuses to go past MaxTeamRows, so a
    // larger team would never become valid.
    if (team < 0 || team >= MaxTeamRows) {
        return nullptr;
    }
    Soldier* soldier = new Soldier(this, soldierType);
    soldier->SetPosition(position);
    soldier->SetHeading(heading);
    soldier->Setup(soldierType, team, 1, 1);
    ScopedLock guard(lock);
    // Rows are indexed by team number, so the gaps are filled too: with one row present, team 3
    // adds rows 1, 2 and 3.
    while (!IsValidTeam(team)) {
        AddTeam();
    }
    teams[static_cast<std::size_t>(team)].push_back(soldier);
    soldiers.push_back(soldier);
    MarkDirty(PoolSoldiers);
    ai.AssignBot(soldier);
    return soldier;
}

// Returns true only when a dead soldier of the team was reused. False covers both a newly created
// soldier and a team number that CreateSoldier rejects, so it does not tell whether anyone
// appeared.
bool World::RespawnSoldier(Vec3 position, int team, int soldierType) {
    ScopedLock guard(lock);
    // Only a soldier of the asking team comes back: reviving another team's body would turn the
    // player or an ally into an enemy.
    if (IsValidTeam(team)) {
        for (Soldier* soldier : teams[static_cast<std::size_t>(team)]) {
            if (soldier->health <= 0.0f) {
                PutBack(*soldier, position);
                soldier->Setup(soldierType, team, 1, 1);
                ai.AssignBot(soldier);
                return true;
            }
        }
    }
    // Reached also when the team has no row yet, since CreateSoldier adds the missing rows.
    if (Soldier* created = CreateSoldier(soldierType, team, position, 0.0f)) {
        PutBack(*created, position);
    }
    MarkDirty(PoolSoldiers);
    return false;
}

void World::RemoveSoldier(Soldier* soldier) {
    ScopedLock guard(lock);
    // Die may append what the soldier drops to these lists. The sizes taken before it mark where
    // the new entries start: 4 weapons before and 5 after means one to remove.
    const std::size_t grenadesBefore = droppedGrenades.size();
    const std::size_t weaponsBefore = droppedWeapons.size();
    const std::size_t scrapBefore = looseScrap.size();
    soldier->Die();
    projectiles.ForgetSoldier(soldier);
    // The drops go while the soldier is still in soldiers, so the Forget calls made by these
    // removals reach it as well.
    for (GrenadePickup* pickup : AddedSince(droppedGrenades, grenadesBefore)) {
        RemoveGrenadePickup(pickup);
    }
    for (Weapon* weapon : AddedSince(droppedWeapons, weaponsBefore)) {
        RemoveWeapon(weapon);
    }
    // Pieces it carried own their bones and collision, which nobody else will free.
    for (ScrapPiece* piece : AddedSince(looseScrap, scrapBefore)) {
        DestroyScrap(piece);
    }
    // Every row, not only the one of its team index: no row may keep a soldier that is gone.
    for (std::vector<Soldier*>& row : teams) {
        EraseFirst(row, soldier);
    }
    EraseFirst(soldiers, soldier);
    // A queued revival must not outlive the soldier it would revive.
    for (SpawnPoint* spawn : spawnPoints) {
        spawn->queue.remove_if([soldier](const SpawnPoint::Waiting& entry) { return entry.soldier == soldier; });
    }
    // The player's pointer is cleared before the delete, or it would dangle.
    if (GetPlayerSoldier() == soldier) {
        SetPlayerSoldier(nullptr);
    }
    PlayerController::Instance().ForgetSoldier(soldier);
    // The soldier buffers are refilled later by their thread: they must not draw these bones after
    // they are freed.
    ForgetBones(soldier->model.Root());
    ai.ForgetSoldier(soldier);
    // Others may be standing on this soldier. It has already left soldiers, so the walk no longer
    // visits it.
    DropSoldiersOff(soldier);
    delete soldier;
    MarkDirty(PoolSoldiers);
}

Vehicle* World::CreateVehicle(int vehicleType, Vec3 position, float heading) {
    Vehicle* vehicle = new Vehicle(this, vehicleType);
    vehicle->SetPosition(position);
    vehicle->SetHeading(heading);
    AddVehicle(vehicle);
    MarkDirty(PoolVehicles);
    return vehicle;
}

void World::AddVehicle(Vehicle* vehicle) {
    ScopedLock guard(lock);
    vehicles.push_back(vehicle);
}

// The riders, the soldiers' own vehicle pointers, the AI and the pooled bones all let go first,
// because each of those steps still needs the vehicle's address or model.
void World::RemoveVehicle(Vehicle* vehicle) {
    ScopedLock guard(lock);
    DropSoldiersOff(vehicle);
    for (Soldier* soldier : soldiers) {
        soldier->ForgetVehicle(vehicle);
    }
    ai.ForgetVehicle(vehicle);
    ForgetPooledBones(&vehicle->model);
    EraseAndDelete(vehicles, vehicle);
    MarkDirty(PoolVehicles);
}

GenericObject* World::CreateGeneric(const std::string& modelPath, Vec3 position, float heading) {
    GenericObject* object = new GenericObject(this);
    object->LoadModel(modelPath, 1.0f);
    object->SetPosition(position);
    object->SetHeading(heading);
    AddGeneric(object);
    // The model path alone decides whether an object is a control point; such an object stands in
    // both genericObjects and controlPoints.
    if (modelPath == ControlPointModel) {
        ScopedLock guard(lock);
        controlPoints.push_back(object);
    }
    MarkDirty(PoolGeneric);
    return object;
}

void World::AddGeneric(GenericObject* object) {
    ScopedLock guard(lock);
    genericObjects.push_back(object);
}

void World::RemoveGeneric(GenericObject* object) {
    ScopedLock guard(lock);
    // Both lists may hold the same object, so this one only unlinks it and leaves the delete to
    // the last step.
    EraseFirst(genericObjects, object);
    DropSoldiersOff(object);
    ForgetPooledBones(object->GetModel());
    EraseAndDelete(controlPoints, object);
    MarkDirty(PoolGeneric);
}

Weapon* World::CreateWeapon(int kind, int value) {
    ScopedLock guard(lock);
    Weapon* weapon = new Weapon(this, kind, value);
    weapons.push_back(weapon);
    if (kind == Weapon::FlagKind) {
        flags.push_back(weapon);
    }
    MarkDirty(PoolWeapons);
    return weapon;
}

// The weapon stays in weapons, which CreateWeapon filled; droppedWeapons only adds it to those
// lying in the world.
void World::AddDroppedWeapon(Weapon* weapon) {
    ScopedLock guard(lock);
    weapon->SetDropped(true);
    droppedWeapons.push_back(weapon);
}

// Unlinks without deleting, so the returned pointer stays usable and the weapon remains in
// weapons.
Weapon* World::TakeDroppedWeapon(Weapon* weapon) {
    ScopedLock guard(lock);
    EraseFirst(droppedWeapons, weapon);
    return weapon;
}

void World::RemoveWeapon(Weapon* weapon) {
    ScopedLock guard(lock);
    EraseFirst(droppedWeapons, weapon);
    EraseFirst(weapons, weapon);
    // The kind has to be read before the delete; it mirrors the test in CreateWeapon that put the
    // weapon in flags.
    if (weapon->kind == Weapon::FlagKind) {
        EraseFirst(flags, weapon);
    }
    // Neither a holder nor a soldier that could pick it up may reach for it later.
    for (Soldier* soldier : soldiers) {
        soldier->ForgetWeapon(weapon);
    }
    ai.ForgetWeapon(weapon);
    ForgetPooledBones(&weapon->model);
    delete weapon;
    MarkDirty(PoolWeapons);
}

// A new pickup is in grenadePickups only; it joins droppedGrenades through AddDroppedGrenade,
// which also shows it.
GrenadePickup* World::CreateGrenadePickup(int type) {
    ScopedLock guard(lock);
    GrenadePickup* pickup = new GrenadePickup(this, type, false);
    grenadePickups.push_back(pickup);
    MarkDirty(PoolGrenades);
    return pickup;
}

void World::AddDroppedGrenade(GrenadePickup* pickup) {
    ScopedLock guard(lock);
    pickup->SetShown(true);
    droppedGrenades.push_back(pickup);
}

GrenadePickup* World::RemoveDroppedGrenade(GrenadePickup* pickup) {
    ScopedLock guard(lock);
    EraseFirst(droppedGrenades, pickup);
    return pickup;
}

void World::RemoveGrenadePickup(GrenadePickup* pickup) {
    ScopedLock guard(lock);
    EraseFirst(droppedGrenades, pickup);
    for (Soldier* soldier : soldiers) {
        soldier->ForgetGrenade(pickup);
    }
    ForgetPooledBones(&pickup->model);
    EraseAndDelete(grenadePickups, pickup);
    MarkDirty(PoolGrenades);
}

// Each area is allocated on its own, so the returned pointer stays good when the list grows. It is
// also the handle for RemoveWater, after which it must not be used.
Quad* World::AddWater(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    ScopedLock guard(lock);
    waters.push_back(new Quad{{a, b, c, d}});
    return waters.back();
}

DensityQuad* World::AddGrass(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float density) {
    ScopedLock guard(lock);
    grasses.push_back(new DensityQuad{{{a, b, c, d}}, density});
    return grasses.back();
}

DensityQuad* World::AddTreeArea(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float density) {
    ScopedLock guard(lock);
    treeAreas.push_back(new DensityQuad{{{a, b, c, d}}, density});
    return treeAreas.back();
}

void World::RemoveWater(Quad* water) {
    ScopedLock guard(lock);
    EraseAndDelete(waters, water);
}

void World::RemoveGrass(DensityQuad* grass) {
    ScopedLock guard(lock);
    EraseAndDelete(grasses, grass);
}

void World::ForgetBones(Bone* root) {
    // There may be no renderer, and a piece or model may have no root bone; in either case there
    // is nothing to forget.
    if (renderer && root) {
        renderer->ForgetBones(root);
    }
}

// Takes no lock itself: the removals that call it already hold it. The match is by address alone,
// which lets one function serve every kind of carrier. The carrier must not be null, or it would
// match each body whose soldierBelow is null.
void World::DropSoldiersOff(const void* carrier) {
    for (Soldier* soldier : soldiers) {
        SoldierBody& body = soldier->body;
        if (body.genericBelow == carrier || body.vehicleBelow == carrier || body.treeBelow == carrier) {
            body.LeaveGround();
        }
        if (body.soldierBelow == carrier) {
            body.onSoldier = 0;
            body.soldierBelow = nullptr;
        }
    }
}

void World::RemoveTreeArea(DensityQuad* area) {
    ScopedLock guard(lock);
    EraseAndDelete(treeAreas, area);
}
