/*
 * Runs a soldier's step in a fixed order and hands an item's root box to the terrain test.
 * StepSoldier integrates first, then lets other soldiers and objects push him, and only then looks
 * for the ground, because a push can change what lies under him. When a later correction reports
 * that it acted, FollowGround runs again.
 */
#include "physics/UnitSteps.h"

#include "physics/BodyParts.h"
#include "physics/Integrators.h"
#include "physics/PhysicsSystem.h"
#include "physics/SoldierContact.h"
#include "physics/SoldierGround.h"
#include "physics/SoldierObjects.h"
#include "physics/TerrainContact.h"
#include "physics/collision/BoxTreeNode.h"
#include "physics/collision/ModelCollision.h"
#include "units/Soldier.h"
#include "units/SoldierType.h"
#include "world/World.h"
#include "world/terrain/Terrain.h"

#include <limits>

namespace {

constexpr float TopSpeedFactor = 3.0f;
constexpr float FallOutDamage = 1000.0f;
constexpr float MovedTolerance = 0.00001f;

}  // namespace

float TopRunningSpeed(const Soldier& soldier) {
    const SoldierType* row = GetSoldierType(soldier.type);
    return row ? TopSpeedFactor * SpeedInUse(*row) : std::numeric_limits<float>::max();
}

void StepSoldier(PhysicsSystem& physics, float h, Soldier& soldier) {
    SoldierBody& body = soldier.body;
    // Taken before the soldier moves, as SlideAlongWalls needs the sphere from the start of the
    // step.
    const Sphere before = soldier.collision.GetSphere();
    const bool isPlayer = &soldier == GetPlayerSoldier();
    IntegrateSoldier(h, body, TopRunningSpeed(soldier));
    // Read between walking and the first push, so that a later difference in x or y shows that
    // something else moved him.
    const Vec3 walkedTo = body.position;
    SeparateFromSoldiers(physics.soldierGrid, h, soldier);
    PushOutOfObjects(*physics.world, soldier, isPlayer);
    // A vehicle or tree may move away under a rider who stands still.
    const bool carried = body.onVehicle || body.onTree;
    if (!carried && Vec3::NearlyEqual(body.position, body.previousPosition, MovedTolerance)) {
        return;
    }
    if (!FollowGround(physics, h, soldier, isPlayer)) {
        if (body.position.z < FallOutHeight) {
            soldier.TakeDamage(body.position, FallOutDamage, nullptr, "All");
            if (soldier.health <= 0.0f) {
                ShedAllLimbs(soldier);
            }
        }
        return;
    }
    // The flags are read again because FollowGround may have changed them, while carried still
    // tells how the step began. Clearing the vertical speed stops a fall from building up while he
    // rides.
    if (body.onVehicle || body.onTree) {
        body.velocity.z = 0.0f;
    }
    SlideAlongWalls(physics.landNear, physics.world->terrain.collision, before, body);
    if (KeepClearAfterStep(physics.soldierGrid, h, soldier)) {
        // Held back where he met a soldier: the ground under him is found again there.
        FollowGround(physics, h, soldier, isPlayer);
    }
    // Only a push besides his own walk may have left him on another soldier.
    const bool pushed = body.position.x != walkedTo.x || body.position.y != walkedTo.y;
    if (!carried && pushed && KeepOffSoldiersAfterStep(physics.soldierGrid, h, soldier)) {
        FollowGround(physics, h, soldier, isPlayer);
    }
}

void ItemTerrainContact(LandNear& near, const Terrain& terrain, float h, RigidBody& body, ModelCollision& collision) {
    const CollisionNode* root = collision.root;
    // An item without a valid root node or box tree is left as it is.
    if (!root || !root->valid || !root->boxRoot) {
        return;
    }
    BoxTerrainContact(near, terrain.collision, collision.GetSphere(), root->boxRoot->Box(), h, body);
}
