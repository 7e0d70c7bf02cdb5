/*
 * Turns the editor's current choices into one new thing in the world and hands it to the picking.
 * World objects are created and then selected, while goals and areas go to StartArea, which leaves
 * them in the placing state. Soldiers, generic objects, vehicles and control points are created at
 * the given point; goals and areas start at the origin instead. Weapon type and level team are
 * tested before anything is created, so those refusals leave the world unchanged.
 */
#include "tools/EditorPlacement.h"

#include "physics/PhysicsSystem.h"
#include "tools/EditorKinds.h"
#include "tools/EditorPicking.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"
#include "world/World.h"

namespace {

constexpr float kGoalRadius = 1.0f;
constexpr int kPlacedGrenadeType = 1;
// Corners of a 10 by 10 square centred on the origin at height zero, listed in order around its
// edge; water, grass and tree areas all start from it.
const Vec3 kAreaCorners[4] = {{-5.0f, 5.0f, 0.0f}, {5.0f, 5.0f, 0.0f}, {5.0f, -5.0f, 0.0f}, {-5.0f, -5.0f, 0.0f}};

// A team a level file can name; the loader refuses the others.
bool IsLevelTeam(int team) { return team >= 0 && team < World::MaxTeamRows; }

}  // namespace

bool PlaceObject(World& world, EditorPicking& picking, const PlacementChoices& choices, Vec3 point) {
    const Vec3* c = kAreaCorners;
    // The part is the same object passed by its concrete type. The picking stores it as a void
    // pointer, and code such as HoverText casts that straight back to the concrete type, so the
    // base pointer must not be passed in its place.
    const auto select = [&](WorldObject* object, void* part, int kind) {
        picking.Select(part, kind, object->GetPosition(), nullptr);
        return true;
    };
    switch (choices.objectKind) {
    case PlaceSoldier: {
        Soldier* soldier = world.CreateSoldier(choices.soldierType, choices.team, point, 0.0f);
        if (!soldier) return false;
        world.ai.AdoptSoldier(&world, soldier);
        return select(soldier, soldier, HitSoldier);
    }
    case PlaceGeneric: {
        GenericObject* object = world.CreateGeneric(choices.genericModelPath, point, 0.0f);
        return select(object, object, HitGeneric);
    }
    case PlaceVehicle: {
        Vehicle* vehicle = world.CreateVehicle(choices.vehicleType, point, 0.0f);
        return select(vehicle, vehicle, HitVehicle);
    }
    case PlaceTerrain:
        world.LoadTerrain(choices.terrainModelPath);
        // Terrain is not a selectable object, so the null clears whatever was selected before.
        picking.Select(nullptr, 0, point, nullptr);
        return true;
    case PlaceGrenade: {
        GrenadePickup* pickup = world.CreateGrenadePickup(kPlacedGrenadeType);
        world.AddDroppedGrenade(pickup);
        return select(pickup, pickup, HitGrenade);
    }
    case PlaceWeapon:
    case PlaceFlag: {
        const bool flag = choices.objectKind == PlaceFlag;
        // The value widget may hold any number; the flag has a kind of its own.
        if (!flag && (choices.weaponType < 0 || choices.weaponType >= Weapon::FlagKind)) return false;
        // The flag and control point cases test the team themselves, because the team comes from
        // atoi on a text box and can be any number.
        if (flag && !IsLevelTeam(choices.team)) return false;
        Weapon* weapon = world.CreateWeapon(flag ? Weapon::FlagKind : choices.weaponType, 1);
        world.AddDroppedWeapon(weapon);
        if (flag) weapon->team = choices.team;
        return select(weapon, weapon, HitWeapon);
    }
    case PlaceGoal: {
        // The mask keeps the minimum within 0 to 255: 300 becomes 44 and -1 becomes 255.
        AIGoal* goal = world.AddGoal(choices.team, {0.0f, 0.0f, 0.0f}, kGoalRadius, choices.goalMinimum & 0xFF);
        if (!goal) return false;
        picking.StartArea(goal, AreaGoal);
        return true;
    }
    case PlaceWater: picking.StartArea(world.AddWater(c[0], c[1], c[2], c[3]), AreaWater); return true;
    case PlaceGrass:
        picking.StartArea(world.AddGrass(c[0], c[1], c[2], c[3], choices.areaDensity), AreaGrass);
        return true;
    case PlaceTree:
        picking.StartArea(world.AddTreeArea(c[0], c[1], c[2], c[3], choices.areaDensity), AreaTrees);
        return true;
    case PlaceControlPoint: {
        if (!IsLevelTeam(choices.team)) return false;
        // A control point is a generic object with a fixed model and an owning team, so it is
        // selected under the generic kind.
        GenericObject* base = world.CreateGeneric(ControlPointModel, point, 0.0f);
        base->ownerTeam = choices.team;
        return select(base, base, HitGeneric);
    }
    default: return false;
    }
}
