#pragma once

#include "core/Matrix3.h"
#include "core/Vec3.h"

#include <list>

struct CollisionNode;

// A timed force or torque: applied each step while seconds remain.
struct TimedVector {
    Vec3 value;
    float secondsLeft;
};

// The motion record of every loose item of the world (generic objects, grenade pickups, dropped
// weapons, scrap pieces, trees). The physics step integrates it and consumes the pending lists.
struct RigidBody {
    Vec3 position = {0.0f, 0.0f, 0.0f};
    Vec3 velocity = {0.0f, 0.0f, 0.0f};
    float mass = 1.0f;
    float gravityScale = 1.0f;
    float restitution = 1.0f;
    unsigned char stopAfterStep = 0;  // the next step moves once without gravity, then stops
    float dampingDivisor = 0.0f;
    float reserved0 = 0.0f;
    unsigned char supported = 0;  // no gravity while set
    Vec3 axis = {1.0f, 0.0f, 0.0f};
    Vec3 angularVelocity = {0.0f, 0.0f, 0.0f};
    Matrix3 inertia = {{0, 0, 0, 0, 0, 0, 0, 0, 0}};
    Matrix3 inverseInertia = {{0, 0, 0, 0, 0, 0, 0, 0, 0}};       // body frame
    Matrix3 worldInverseInertia = {{0, 0, 0, 0, 0, 0, 0, 0, 0}};  // kept by the integrator
    unsigned char resting = 0;                                    // skipped by the loose-body step
    float reserved1 = 1.0f;
    Vec3 reserved2 = {0.0f, 0.0f, 0.0f};
    Vec3 groundNormal = {0.0f, 0.0f, 1.0f};
    std::list<Vec3> impulses;  // linear, used up in the next step
    std::list<TimedVector> timedForces;
    std::list<Vec3> angularImpulses;
    std::list<TimedVector> timedTorques;
    Vec3 reserved3 = {0.0f, 0.0f, 0.0f};
    Vec3 reserved4 = {0.0f, 0.0f, 0.0f};

    // Adds the inertia of the node's hull vertices (each mass / n, about the node's centre) onto the
    // tensor and inverts it (a singular tensor gives a zero inverse). A node without points, or null,
    // changes nothing. The node's hull is first brought to its latest update.
    static void ComputeInertia(RigidBody& body, CollisionNode* node);
    // Velocity and angular velocity to zero; the pending impulses and timed forces are dropped.
    void StopMotion();
};
