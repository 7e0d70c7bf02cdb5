#pragma once

#include "core/Matrix3.h"
#include "core/Vec3.h"
#include "world/RigidBody.h"

#include <list>

// The rigid-body state of a vehicle as the vehicle integrator and the contact impulse use it.
struct VehicleBody {
    Matrix3 orientation = Matrix3::Identity();
    Matrix3 worldInverseInertia = {{0, 0, 0, 0, 0, 0, 0, 0, 0}};
    Matrix3 inverseInertia = {{0, 0, 0, 0, 0, 0, 0, 0, 0}};  // body frame
    Vec3 angularVelocity = {0.0f, 0.0f, 0.0f};
    Vec3 position = {0.0f, 0.0f, 0.0f};
    Vec3 velocity = {0.0f, 0.0f, 0.0f};
    float heading = 0.0f;
    float mass = 1.0f;
    float restitution = 1.0f;
    float rearSpin = 0.0f;
    float rearSpinRate = 0.0f;
    float frontSpin = 0.0f;
    float frontWheelAngle = 0.0f;
    float rearWheelAngle = 0.0f;
    // Whether a wheel of the axle touched the land at the last wheel step: only such an axle drives,
    // steers and brakes.
    bool frontOnLand = false;
    bool rearOnLand = false;
    std::list<Vec3> forces;
    std::list<Vec3> extraForces;  // only counted when deciding whether there is anything to sum
    std::list<TimedVector> timedForces;
    std::list<Vec3> torques;
    std::list<Vec3> extraTorques;  // only counted, as extraForces
    std::list<TimedVector> timedTorques;
};
