#include "physics/UnitSteps.h"

#include "physics/TerrainContact.h"
#include "physics/collision/BoxTreeNode.h"
#include "physics/collision/ModelCollision.h"
#include "world/terrain/Terrain.h"

// Placeholders, filled in when the soldier step, the wheel step and the pickups are built.

void StepSoldier(PhysicsSystem& /*physics*/, float /*h*/, Soldier& /*soldier*/) {}

void StepVehicleWheels(PhysicsSystem& /*physics*/, Vehicle& /*vehicle*/, float /*h*/) {}

void AttractPickups(PhysicsSystem& /*physics*/) {}

void StepDroppedWeapon(PhysicsSystem& /*physics*/, float /*h*/, Weapon& /*weapon*/) {}

void ItemTerrainContact(const Terrain& terrain, float h, RigidBody& body, ModelCollision& collision) {
    const CollisionNode* root = collision.root;
    if (!root || !root->valid || !root->boxRoot) {
        return;
    }
    BoxTerrainContact(terrain.collision, collision.GetSphere(), root->boxRoot->Box(), h, body);
}
