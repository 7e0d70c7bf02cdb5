#pragma once

#include "physics/PhysicsSystem.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"
#include "world/ModelObject.h"
#include "world/World.h"

// The world's lists of objects that the ray queries walk before the land, in the order they walk
// them, each with its query bit and the kind its hits get. Equal distances go to the earlier list.
template <typename Visit>
void VisitObjectLists(World& world, Visit visit) {
    visit(QueryModelObjects, world.modelObjects, HitModelObject);
    visit(QueryGeneric, world.genericObjects, HitGeneric);
    visit(QuerySoldiers, world.soldiers, HitSoldier);
    visit(QueryVehicles, world.vehicles, HitVehicle);
    visit(QueryGrenades, world.droppedGrenades, HitGrenade);
    visit(QueryWeapons, world.droppedWeapons, HitWeapon);
}
