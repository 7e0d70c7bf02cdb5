#include "physics/DriveTrain.h"

#include "core/ClampToInt.h"
#include "core/MathConstants.h"
#include "physics/VehicleBody.h"
#include "units/Vehicle.h"
#include "units/VehicleDrive.h"

#include <algorithm>
#include <cmath>

namespace {

// Below these the car counts as standing still or going straight.
constexpr float StillSpeed = 0.01f;
constexpr float StillYawRate = 0.1f;
constexpr float TractionPerSlip = 2.0f;
constexpr float EngineBraking = -0.05f;  // torque per rpm
constexpr float InverseWheelInertia = 0.029411765f;
constexpr float Drag = -0.387f;
constexpr float RollingResistance = -30.0f;
constexpr float MaxSlipInput = 10.0f;
constexpr float RearCornering = 1.2f;

float WrapAngle(float angle) {
    if (angle > Pi) {
        return angle - TwoPi;
    }
    if (angle < -Pi) {
        return angle + TwoPi;
    }
    return angle;
}

}  // namespace

void DriveTrain(const Matrix3& orientation, VehicleBody& body, VehicleDrive& drive) {
    const Vec3 v = Matrix3::Transform(Matrix3::Transpose(orientation), body.velocity);
    const float radius = drive.wheelRadius;
    const float rim = body.rearSpin * radius;
    const float slip = (rim - v.x) / std::max({std::fabs(v.x), std::fabs(rim), StillSpeed});
    body.frontSpin = v.x / radius;
    const float ratio = drive.gearRatios[std::clamp(drive.gear, 0, VehicleDrive::TopGear)];
    drive.rpm = ClampToInt(ratio * drive.differentialRatio * body.rearSpin * 60.0f / TwoPi, "a vehicle's engine speed");
    const float engineTorque = Vehicle::TorqueAtRpm(drive.rpm);
    const float traction = drive.rearAxleLoad * slip * TractionPerSlip;
    drive.tractionForce = traction;
    const float driveTorque = engineTorque * ratio * drive.gearEfficiency * drive.differentialRatio * drive.throttle;
    body.rearSpinRate =
        (static_cast<float>(drive.rpm) * EngineBraking + driveTorque - traction * radius) * InverseWheelInertia;

    const float yawRate = body.angularVelocity.z;
    const float yaw = drive.wheelbase * yawRate * -0.5f;
    const bool still = std::fabs(v.x) < StillSpeed;
    const float yawAngle = std::fabs(yawRate) < StillYawRate && still ? 0.0f : -std::atan2(yaw, v.x);
    const float bodySlip = std::fabs(v.y) < StillSpeed && still ? 0.0f : -std::atan2(v.y, v.x);
    const float steer = drive.steerAngle;
    const float frontSlip = WrapAngle(bodySlip + yawAngle - steer);
    const float rearSlip = WrapAngle(bodySlip - yawAngle);

    float front = drive.frontAxleLoad * std::clamp(-frontSlip, -MaxSlipInput, MaxSlipInput);
    // The sideways speed of the steered wheels decides which way their force must act.
    const float frontSideways = -v.x * std::sin(steer) + v.y * std::cos(steer);
    if (front * (frontSideways + yaw) > 0.0f) {
        front = -front;
    }
    float rear = drive.rearAxleLoad * std::clamp(-RearCornering * rearSlip, -MaxSlipInput, MaxSlipInput);
    if ((v.y - yaw) * rear > 0.0f) {
        rear = -rear;
    }

    const float ahead = traction + v.x * std::fabs(v.x) * Drag + v.x * RollingResistance;
    float sideways = std::cos(steer) * front + rear + v.y * std::fabs(v.y) * Drag + v.y * RollingResistance;
    float torque = -(drive.cgToFrontAxle * front - drive.cgToRearAxle * rear);
    if (still) {
        // Standing still: the sideways speed is taken out whole and the turning stops.
        sideways = -body.mass * v.y;
        torque = -yawRate;
    }
    body.forces.push_back(Matrix3::Transform(orientation, {ahead, sideways, 0.0f}));
    body.torques.push_back({0.0f, 0.0f, torque});
}

void ApplyDriveTrain(VehicleBody& body, VehicleDrive& drive) {
    DriveTrain(body.orientation, body, drive);
    body.forces.push_back({0.0f, 0.0f, -VehicleGravity * body.mass});
}
