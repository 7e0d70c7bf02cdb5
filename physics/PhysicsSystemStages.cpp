#include "core/Matrix3.h"
#include "core/Quaternion.h"
#include "model/Bone.h"
#include "physics/Integrators.h"
#include "physics/PhysicsSystem.h"
#include "physics/Reflect.h"
#include "physics/SoldierContact.h"
#include "physics/TerrainContact.h"
#include "physics/UnitSteps.h"
#include "physics/collision/BoxTreeNode.h"
#include "physics/collision/CollisionData.h"
#include "physics/collision/ModelCollision.h"
#include "units/Soldier.h"
#include "units/SoldierType.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"
#include "world/ModelObject.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>

namespace {

// A body touching the ground rests once its rebound would be slower than one step of gravity.
bool TooSlowToBounce(const RigidBody& body, float h) {
    const float rebound = body.restitution * body.velocity.Length();
    const float fall = Gravity * h;
    return rebound * rebound <= fall * fall && !body.stopAfterStep && !body.supported;
}

// The ground under the body: lifts it onto the ground, then rebounds it or lets it rest.
void GroundContact(const Terrain& terrain, float h, RigidBody& body, bool stopSpinning) {
    float height = 0.0f;
    Vec3 normal = {0.0f, 0.0f, 1.0f};
    if (!terrain.GroundAt(body.position.x, body.position.y, height, &normal, nullptr) || height <= body.position.z) {
        return;
    }
    body.position.z = height;
    if (TooSlowToBounce(body, h)) {
        body.resting = 1;
        body.velocity = {0.0f, 0.0f, 0.0f};
        if (stopSpinning) {
            body.angularVelocity = {0.0f, 0.0f, 0.0f};
        }
    } else {
        body.velocity = Reflect(body.velocity, normal) * body.restitution;
    }
}

void StepDroppedItem(const Terrain& terrain, float h, RigidBody& body, Matrix3& rotation) {
    if (body.resting) {
        return;
    }
    IntegrateItem(h, body, rotation);
    GroundContact(terrain, h, body, false);
}

// Rotation drift of the Euler steps is taken out through a normalised quaternion.
Matrix3 Renormalised(const Matrix3& rotation) {
    return Matrix3::FromQuaternion(Quaternion::Normalized(Quaternion::FromMatrix3(rotation)));
}

// The model turns about the centre of its collision data, not about its root.
Matrix4 TurnedAbout(Vec3 position, Vec3 centre, const Matrix3& rotation) {
    const Vec3 offset = centre - Matrix3::Transform(rotation, centre);
    Matrix4 m = Matrix4::FromMatrix3(rotation);
    m.m[3] = position.x + offset.x;
    m.m[7] = position.y + offset.y;
    m.m[11] = position.z + offset.z;
    return m;
}

Vec3 CollisionCentre(const ModelCollision& collision) {
    const CollisionNode* root = collision.root;
    return root && root->valid && root->data ? root->data->centre : Vec3{0.0f, 0.0f, 0.0f};
}

// A dropped weapon or grenade: its model turns about its collision centre and follows the body, and
// its root box meets the land.
void StepItemOnGround(LandNear& near, const Terrain& terrain, float h, Model& model, ModelCollision& collision,
                      RigidBody& body) {
    Bone* root = model.Root();
    Matrix3 rotation = root ? root->localRotation : Matrix3::Identity();
    StepDroppedItem(terrain, h, body, rotation);
    if (!root) {
        return;
    }
    rotation = Renormalised(rotation);
    root->SetTransform(TurnedAbout(body.position, CollisionCentre(collision), rotation), false);
    collision.UpdateSphere();
    collision.UpdateTransforms();
    collision.UpdateBoxes();
    ItemTerrainContact(near, terrain, h, body, collision);
}

// A falling item moves in equal steps of at most ItemMaxStep, so that it stops where it first meets the
// ground rather than flying on through the rest of a long frame; one at rest takes a single step.
void StepItemInSteps(LandNear& near, const Terrain& terrain, float h, Model& model, ModelCollision& collision,
                     RigidBody& body) {
    constexpr float ItemMaxStep = 1.0f / 30.0f;
    // A frame of exactly the longest step, as rounding leaves it, takes one step.
    constexpr float StepTolerance = 1e-4f;
    const int steps = body.resting ? 1 : std::max(1, static_cast<int>(std::ceil(h / ItemMaxStep - StepTolerance)));
    for (int i = 0; i < steps; ++i) {
        StepItemOnGround(near, terrain, h / static_cast<float>(steps), model, collision, body);
        if (body.resting) {
            return;
        }
    }
}

void StepScrapPiece(PhysicsSystem& physics, float h, ScrapPiece& piece) {
    Matrix3 rotation = piece.bone ? piece.bone->localRotation : Matrix3::Identity();
    if (piece.body.resting) {
        return;
    }
    IntegrateItem(h, piece.body, rotation);
    GroundContact(physics.world->terrain, h, piece.body, true);
    if (!piece.bone) {
        return;
    }
    rotation = Renormalised(rotation);
    const Vec3 centre = piece.collision && piece.collision->valid ? piece.collision->data->centre : Vec3{0, 0, 0};
    piece.bone->SetTransform(TurnedAbout(piece.body.position, centre, rotation), false);
    if (piece.collision) {
        piece.collision->SetTransform(piece.bone->WorldMatrix());
        piece.collision->UpdateBox();
        if (piece.collision->valid && piece.collision->boxRoot) {
            BoxTerrainContact(physics.landNear, physics.world->terrain.collision, piece.collision->GetSphere(),
                              piece.collision->boxRoot->Box(), h, piece.body);
        }
    }
}

// The running speed stays within 0 and three times the type's speed, and stops changing there.
void ClampRunningSpeed(Soldier& soldier) {
    if (!GetSoldierType(soldier.type)) {
        return;
    }
    const float top = TopRunningSpeed(soldier);
    if (soldier.body.moveSpeed >= top) {
        soldier.body.moveSpeed = top;
        soldier.body.moveRate = 0.0f;
    } else if (soldier.body.moveSpeed <= 0.0f) {
        soldier.body.moveSpeed = 0.0f;
        soldier.body.moveRate = 0.0f;
    }
}

}  // namespace

bool PhysicsSystem::StepProjectiles() {
    StepProjectilesOfUnits(*this);
    return BudgetLeft();
}

bool PhysicsSystem::StepModelObjects() { return BudgetLeft(); }

bool PhysicsSystem::StepSoldiers() {
    soldierGrid.Build(world->soldiers, IsSlowSoldierFrame(dt));
    for (std::size_t i = 0; i < world->soldiers.size(); ++i) {
        Soldier* soldier = world->soldiers[i];
        if (soldier->health > 0.0f && !soldier->frozen) {
            if (soldier->vehicleRole == OnFoot && soldier->actionState != ActionStateGetOut) {
                StepSoldier(*this, dt, *soldier);
            }
            ClampRunningSpeed(*soldier);
            RayHit hit;
            if (soldier->meleeActive && MeleeHit(*soldier, hit)) {
                soldier->meleeActive = false;
            }
            soldierGrid.Refile(i);
        }
    }
    return BudgetLeft();
}

bool PhysicsSystem::StepVehicles() {
    const std::vector<float> steps = VehicleSubSteps(dt);
    for (Vehicle* vehicle : world->vehicles) {
        for (float h : steps) {
            StepVehicleWheels(*this, *vehicle, h);
        }
    }
    return BudgetLeft();
}

void PhysicsSystem::StepLooseBody(float h, RigidBody& body) {
    if (body.resting) {
        return;
    }
    // Generic objects and their debris keep their orientation: torques are summed and dropped.
    Matrix3 unused = Matrix3::Identity();
    IntegrateItem(h, body, unused);
    GroundContact(world->terrain, h, body, true);
}

bool PhysicsSystem::StepGenericObjects() {
    for (GenericObject* object : world->genericObjects) {
        if (object->IsDynamic()) {
            StepLooseBody(dt, object->body);
        }
    }
    for (ScrapPiece* piece : world->genericDebris) {
        StepLooseBody(dt, piece->body);
    }
    return BudgetLeft();
}

bool PhysicsSystem::StepItems() {
    AttractPickups(*this);
    for (Weapon* weapon : world->droppedWeapons) {
        StepItemInSteps(landNear, world->terrain, dt, weapon->model, weapon->collision, weapon->body);
    }
    for (GrenadePickup* grenade : world->droppedGrenades) {
        StepItemInSteps(landNear, world->terrain, dt, grenade->model, grenade->collision, grenade->body);
    }
    for (ScrapPiece* piece : world->looseScrap) {
        StepScrapPiece(*this, dt, *piece);
    }
    return BudgetLeft();
}
