#pragma once

#include "core/Vec3.h"
#include "world/RigidBody.h"

#include <cstdint>
#include <list>

class GenericObject;
class Soldier;
class Tree;
class Vehicle;

// The motion state a soldier's body carries through the physics step: what the soldier integrator
// reads and writes. The prediction copies follow the live values.
struct SoldierMotion {
    Vec3 position = {0.0f, 0.0f, 0.0f};
    Vec3 previousPosition = {0.0f, 0.0f, 0.0f};
    Vec3 velocity = {0.0f, 0.0f, 0.0f};
    Vec3 moveDirection = {0.0f, 0.0f, 0.0f};
    float moveSpeed = 0.0f;
    float moveRate = 0.0f;
    float mass = 1.0f;
    float gravityScale = 1.0f;
    Vec3 groundNormal = {0.0f, 0.0f, 1.0f};
    unsigned char onTerrain = 0;
    unsigned char onGenericObject = 0;
    unsigned char onSoldier = 0;
    Soldier* soldierBelow = nullptr;  // the soldier stood on while onSoldier is set
    unsigned char onTree = 0;
    unsigned char onVehicle = 0;
    // What the soldier stands on while the matching flag is set.
    GenericObject* genericBelow = nullptr;
    Tree* treeBelow = nullptr;
    Vehicle* vehicleBelow = nullptr;
    unsigned char nearGround = 0;  // feet less than half a unit above the land
    int32_t groundTriangle = -1;   // the land triangle last found under the feet
    unsigned char collisionCurrent = 0;
    unsigned char secondStepFlag = 0;  // cleared every step; the prediction's gravity reads it
    // Set by the step, cleared when the soldier is posed: whether this frame's motion is taken yet.
    unsigned char stepped = 0;
    std::list<Vec3> forces;
    std::list<TimedVector> timedForces;
    // Second copy for predictions.
    Vec3 predictedPosition = {0.0f, 0.0f, 0.0f};
    Vec3 predictedVelocity = {0.0f, 0.0f, 0.0f};
    float predictedMoveSpeed = 0.0f;

    // Off every kind of ground: the integrator's gravity applies again next step (it skips soldiers
    // held up by a vehicle or tree).
    void LeaveGround() {
        onTerrain = 0;
        onGenericObject = 0;
        onTree = 0;
        onVehicle = 0;
        genericBelow = nullptr;
        treeBelow = nullptr;
        vehicleBelow = nullptr;
    }
};
