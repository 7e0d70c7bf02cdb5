#pragma once

#include "core/Matrix3.h"

struct VehicleBody;
struct VehicleDrive;

// Vehicles fall slower than loose objects: their gravity force is this times their mass.
constexpr float VehicleGravity = 0.8f;

// One step of the car model: engine torque through the gear to the rear wheels, slip and traction,
// the cornering forces of both axles, drag and rolling resistance. Adds the force and the yaw torque
// to the body's lists and leaves the rear wheels' spin rate, the rpm and the traction force in the
// drive. The orientation's columns are the body's ahead, left and up.
void DriveTrain(const Matrix3& orientation, VehicleBody& body, VehicleDrive& drive);
// The drive train, then the vehicle's gravity force.
void ApplyDriveTrain(VehicleBody& body, VehicleDrive& drive);
