#pragma once

#include "core/Matrix3.h"
#include "core/Vec3.h"

// The drive train of a vehicle beside its rigid body: the driver's controls, the engine and gear
// state that the wheel step reads and writes, and the car's fixed measures.
struct VehicleDrive {
    static constexpr int ReverseGear = 0;
    static constexpr int TopGear = 5;
    static constexpr float MaxSteer = 0.7f;

    float throttle = 0.0f;    // -1..1
    bool braked = false;      // nobody drives: the wheels are held
    float steerAngle = 0.0f;  // radians, -MaxSteer..MaxSteer
    float rearWheelAccel = 0.0f;
    int rpm = 0;
    int gear = 1;  // index into gearRatios: 0 reverse, 1 to 5 forward
    float rearAxleLoad = 0.0f;
    float frontAxleLoad = 0.0f;
    float tractionForce = 0.0f;
    Matrix3 inertia = {{0, 0, 0, 0, 0, 0, 0, 0, 0}};  // body space
    Vec3 wheelContacts[4] = {};
    float wheelRadius = 0.55f;
    float cgToFrontAxle = 1.8f;
    float cgToRearAxle = 1.55f;
    float cgHeight = 1.0f;
    float wheelbase = 3.35f;
    float gearCount = 5.0f;
    float gearRatios[TopGear + 1] = {-3.5f, 3.5f, 2.2f, 1.5f, 1.1f, 0.94f};
    float differentialRatio = 3.6f;
    float gearEfficiency = 0.9f;
};
