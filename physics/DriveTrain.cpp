/*
 * Works out the forces on a vehicle for one step. ApplyDriveTrain runs either DriveTrain or
 * HoldWheels, depending on the braked flag, and then adds gravity. Both work in the body's axes, x
 * ahead and y sideways, and turn the force back to world axes before adding it to the body's
 * lists. Axle loads and land contacts must be set beforehand; DriveTrain sets the rear wheels'
 * spin rate but does not advance the spin itself.
 */
#include "physics/DriveTrain.h"

#include "core/ClampToInt.h"
#include "core/MathConstants.h"
#include "physics/Integrators.h"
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

// One turn is enough for angles within three times Pi either way: 3.5 becomes about -2.78.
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
    // Dividing by the larger speed keeps the slip within -2 to 2 and StillSpeed keeps the divisor
    // above zero. A rim at 12 over land at 10 gives 2 / 12 = 0.17; locked wheels give -1.
    const float slip = (rim - v.x) / std::max({std::fabs(v.x), std::fabs(rim), StillSpeed});
    body.frontSpin = v.x / radius;
    const float ratio = drive.gearRatios[std::clamp(drive.gear, 0, VehicleDrive::TopGear)];
    // From radians per second to turns per minute: a spin of 10 through a total ratio of 10 is
    // about 955 rpm.
    drive.rpm = ClampToInt(ratio * drive.differentialRatio * body.rearSpin * 60.0f / TwoPi, "a vehicle's engine speed");
    const float engineTorque = Vehicle::TorqueAtRpm(drive.rpm);
    // Wheels off the land spin free and push nothing.
    const float traction = body.rearOnLand ? drive.rearAxleLoad * slip * TractionPerSlip : 0.0f;
    drive.tractionForce = traction;
    const float driveTorque = engineTorque * ratio * drive.gearEfficiency * drive.differentialRatio * drive.throttle;
    // What pushes the car ahead holds the wheels back, hence the minus before the traction. The
    // rpm keeps its sign, so with positive ratios engine braking opposes the spin both ways.
    body.rearSpinRate =
        (static_cast<float>(drive.rpm) * EngineBraking + driveTorque - traction * radius) * InverseWheelInertia;

    const float yawRate = body.angularVelocity.z;
    const float yaw = drive.wheelbase * yawRate * -0.5f;
    const bool still = std::fabs(v.x) < StillSpeed;
    // Near standstill atan2 would make large angles out of tiny speeds: 0.001 sideways and nothing
    // ahead is a quarter turn. Both speeds must be small, so a car sliding sideways keeps its slip
    // angle.
    const float yawAngle = std::fabs(yawRate) < StillYawRate && still ? 0.0f : -std::atan2(yaw, v.x);
    const float bodySlip = std::fabs(v.y) < StillSpeed && still ? 0.0f : -std::atan2(v.y, v.x);
    const float steer = drive.steerAngle;
    const float frontSlip = WrapAngle(bodySlip + yawAngle - steer);
    const float rearSlip = WrapAngle(bodySlip - yawAngle);

    float front = body.frontOnLand ? drive.frontAxleLoad * std::clamp(-frontSlip, -MaxSlipInput, MaxSlipInput) : 0.0f;
    // The sideways speed of the steered wheels decides which way their force must act.
    const float frontSideways = -v.x * std::sin(steer) + v.y * std::cos(steer);
    // A positive product means the force would speed up the sideways slide instead of resisting
    // it, so it is turned round. The rear axle gets the same test.
    if (front * (frontSideways + yaw) > 0.0f) {
        front = -front;
    }
    float rear = body.rearOnLand
                     ? drive.rearAxleLoad * std::clamp(-RearCornering * rearSlip, -MaxSlipInput, MaxSlipInput)
                     : 0.0f;
    if ((v.y - yaw) * rear > 0.0f) {
        rear = -rear;
    }

    const bool onLand = body.frontOnLand || body.rearOnLand;
    const float rolling = onLand ? RollingResistance : 0.0f;
    // Speed times its absolute value keeps the sign, so drag opposes motion both ways: at 10 ahead
    // it is -38.7, at 10 backwards +38.7.
    const float ahead = traction + v.x * std::fabs(v.x) * Drag + v.x * rolling;
    float sideways = std::cos(steer) * front + rear + v.y * std::fabs(v.y) * Drag + v.y * rolling;
    // The axles lie on opposite sides of the centre of gravity, so equal forces at equal distances
    // cancel.
    float torque = -(drive.cgToFrontAxle * front - drive.cgToRearAxle * rear);
    if (still && onLand) {
        // Standing still: the sideways speed is taken out whole and the turning stops.
        sideways = -body.mass * v.y;
        torque = -yawRate;
    }
    body.forces.push_back(Matrix3::Transform(orientation, {ahead, sideways, 0.0f}));
    body.torques.push_back({0.0f, 0.0f, torque});
}

void HoldWheels(VehicleBody& body, VehicleDrive& drive, Vec3 otherForce, float h) {
    body.rearSpin = body.rearSpinRate = body.frontSpin = 0.0f;
    drive.rpm = 0;
    drive.tractionForce = 0.0f;
    // In the air the wheels stop but no force acts; a step without length would divide by zero
    // below.
    if (h <= 0.0f || !(body.frontOnLand || body.rearOnLand)) {
        return;
    }
    // The force that leaves the body no speed along the land this step, as far as the tyres grip.
    const Matrix3 toBody = Matrix3::Transpose(body.orientation);
    const Vec3 v = Matrix3::Transform(toBody, body.velocity);
    const Vec3 other = Matrix3::Transform(toBody, otherForce);
    Vec3 hold = {-(body.mass * v.x / h + other.x), -(body.mass * v.y / h + other.y), 0.0f};
    const float grip = (drive.rearAxleLoad + drive.frontAxleLoad) * TractionPerSlip;
    // Scaling the whole vector keeps its direction. With no other force, mass 1000 at speed 0.5
    // and h = 0.02 needs 25000; a grip of 10000 takes off only 0.2 this step.
    if (hold.Length() > grip) {
        hold = hold * (grip / hold.Length());
    }
    body.forces.push_back(Matrix3::Transform(body.orientation, hold));
    // And the turning about the upright stops as far as the tyres grip at the axles.
    body.worldInverseInertia = WorldInverseInertia(body.orientation, body.inverseInertia);
    // The turning speed gained per unit of torque and second about the upright, so the torque
    // below would stop the turning in exactly one step if the grip allows.
    const float yawTurn = body.worldInverseInertia.m[8];
    if (yawTurn > 0.0f) {
        const float most = grip * 0.5f * drive.wheelbase;
        body.torques.push_back({0.0f, 0.0f, std::clamp(-body.angularVelocity.z / (yawTurn * h), -most, most)});
    }
}

void ApplyDriveTrain(VehicleBody& body, VehicleDrive& drive, float h) {
    const Vec3 gravity = {0.0f, 0.0f, -VehicleGravity * body.mass};
    if (drive.braked) {
        // Gravity is passed in before it is added to the list, so that the hold can also cancel
        // its pull along a slope.
        HoldWheels(body, drive, gravity, h);
    } else {
        DriveTrain(body.orientation, body, drive);
    }
    body.forces.push_back(gravity);
}
