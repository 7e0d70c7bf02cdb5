#pragma once

#include "core/Matrix3.h"
#include "core/Vec3.h"

struct VehicleBody;
struct VehicleDrive;

// Vehicles fall slower than loose objects: their gravity force is this times their mass.
constexpr float VehicleGravity = 0.8f;

// One step of the car model: engine torque through the gear to the rear wheels, slip and traction,
// the cornering forces of both axles, drag and rolling resistance. Adds the force and the yaw torque
// to the body's lists and leaves the rear wheels' spin rate, the rpm and the traction force in the
// drive. The orientation's columns are the body's ahead, left and up.
void DriveTrain(const Matrix3& orientation, VehicleBody& body, VehicleDrive& drive);
// A vehicle nobody drives stands on held wheels: while a wheel touches the land, the tyres take out
// the body's speed along the land and its turning within their grip, against the other force that
// acts on it this step of h seconds; its engine stands.
void HoldWheels(VehicleBody& body, VehicleDrive& drive, Vec3 otherForce, float h);
// The drive train, or the held wheels of a vehicle without a driver, then the vehicle's gravity
// force, for a step of h seconds.
void ApplyDriveTrain(VehicleBody& body, VehicleDrive& drive, float h);
