#pragma once

#include "core/Matrix3.h"
#include "core/Vec3.h"
#include "world/RigidBody.h"

#include <list>
#include <string>

struct SoldierMotion;
struct VehicleBody;

// Explicit Euler steps of the three kinds of moving state. Each sums and clears its plain lists,
// consumes its timed lists, and moves the state. Gravity is 9.8 along -z.
constexpr float Gravity = 9.8f;

// Loose items: the entries of the plain force list are impulses (no factor h).
void IntegrateItem(float h, RigidBody& body, Matrix3& orientation);
// The soldier runs at his running speed changed by its rate over the step, held within 0 and topSpeed.
void IntegrateSoldier(float h, SoldierMotion& state, float topSpeed);
void IntegrateVehicle(VehicleBody& body, float h);
// The velocity the soldier's step moves him at now: his running speed along his move direction, by
// the slope under him, and his fall.
Vec3 SoldierVelocity(const SoldierMotion& state);

// Predictions move the second copies only and leave every list as it is.
void PredictSoldier(float h, SoldierMotion& state);
void PredictItem(float h, RigidBody& body, Vec3& predictedPosition, Vec3& predictedVelocity);
// The inverse inertia of a body's own frame turned into the world's by its orientation.
Matrix3 WorldInverseInertia(const Matrix3& orientation, const Matrix3& bodyInverse);
// The vehicle's lists applied to its velocities; nothing moves.
void ApplyVehicleForces(VehicleBody& body, float h);
// The vehicle step on an orientation of the caller's, copied into the body afterwards; the timed
// torques stay untouched. Shows VehicleDebugLine in the game window's title.
void IntegrateVehicleWithDebugLine(float h, VehicleBody& body, Matrix3& orientation);
// The angular velocity and the counts of timed forces and timed torques.
std::string VehicleDebugLine(const VehicleBody& body);

// The sum of the timed entries for a step of h: an entry shorter than the step acts with the share
// duration / h of its value and is removed (when consume is set); others act whole and count down.
Vec3 SumTimedItem(std::list<TimedVector>& entries, float h, bool consume);

void AddForce(Vec3 vector, float scale, std::list<Vec3>& forces);
// The force, and its torque F x (point - centre).
void AddForceAtPoint(Vec3 vector, float scale, Vec3 point, Vec3 centre, std::list<Vec3>& forces,
                     std::list<Vec3>& torques);
// A contact impulse through the body's mass and inverse inertia, spread over spreadTime.
void ApplyCollisionImpulse(Vec3 point, Vec3 normal, float restitution, Vec3 centre, float spreadTime,
                           VehicleBody& body);
void ApplyImpulseAtPoint(Vec3 normal, float impulse, Vec3 point, Vec3 centre, float spreadTime, VehicleBody& body);
// A wheel meeting the land: the impulse that turns the approach of the touching point, the body's
// velocity together with its spin at that point, into a rebound of (1 + restitution) times it,
// acting on both velocities at once. A point that already leaves the land takes none.
void ApplyWheelContactImpulse(Vec3 point, Vec3 normal, float restitution, Vec3 centre, VehicleBody& body);

// R += h W R with W the cross-product matrix of the angular velocity.
void TurnOrientation(Matrix3& orientation, Vec3 angularVelocity, float h);
