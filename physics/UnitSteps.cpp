#include "physics/UnitSteps.h"

#include "physics/PhysicsSystem.h"
#include "physics/SoldierContact.h"
#include "physics/TerrainContact.h"
#include "physics/collision/BoxTreeNode.h"
#include "physics/collision/ModelCollision.h"
#include "world/terrain/Terrain.h"

// The integration, push-outs, ground following and wall slide of the soldier step, the wheel step and
// a dropped weapon's model are still to come; until then soldiers only keep clear of each other.

void StepSoldier(PhysicsSystem& physics, float h, Soldier& soldier) {
    SeparateFromSoldiers(physics.soldierGrid, h, soldier);
}

void StepVehicleWheels(PhysicsSystem& /*physics*/, Vehicle& /*vehicle*/, float /*h*/) {}

void StepDroppedWeapon(PhysicsSystem& /*physics*/, float /*h*/, Weapon& /*weapon*/) {}

void ItemTerrainContact(const Terrain& terrain, float h, RigidBody& body, ModelCollision& collision) {
    const CollisionNode* root = collision.root;
    if (!root || !root->valid || !root->boxRoot) {
        return;
    }
    BoxTerrainContact(terrain.collision, collision.GetSphere(), root->boxRoot->Box(), h, body);
}
