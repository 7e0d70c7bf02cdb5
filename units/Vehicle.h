#pragma once

#include "model/Model.h"
#include "physics/VehicleBody.h"
#include "physics/collision/ModelCollision.h"
#include "units/VehicleDrive.h"
#include "world/WorldObject.h"

#include <string>
#include <vector>

class World;

// The driving keys of one frame.
struct DrivingKeys {
    bool forward = false;
    bool back = false;
    bool left = false;
    bool right = false;
};

// A wheeled vehicle of a VehicleType row: a body model with the wheel bones "FLWheel", "FRWheel",
// "BLWheel", "BRWheel" and one bone per seat name, a collision tree, a rigid body and a drive train.
// The physics moves the body; each frame Simulate brings the model to it, reads the driver's keys
// and shifts gears. Seat 0 is the driver's. A vehicle of a missing row or model has no seats, no
// model and no collision, and still simulates.
class Vehicle : public WorldObject {
public:
    static constexpr float Mass = 3000.0f;
    static constexpr int WheelCount = 4;
    static constexpr const char* WheelBones[WheelCount] = {"FLWheel", "FRWheel", "BLWheel", "BRWheel"};
    static constexpr int DriverSeat = 0;
    static constexpr float SteerStep = 0.1f;    // per frame while a steering key is held
    static constexpr float SteerReturn = 6.0f;  // radians a second back toward straight
    static constexpr int ShiftUpRpm = 4000;
    static constexpr int ShiftDownRpm = 2000;

    Vehicle(World* world, int typeIndex);
    ~Vehicle() override;
    Vehicle(const Vehicle&) = delete;
    Vehicle& operator=(const Vehicle&) = delete;

    Vec3 GetPosition() override { return body.position; }
    void SetPosition(Vec3 position) override { body.position = position; }
    void SetHeading(float angle) override;
    Matrix4 GetMatrix() override;
    // The model root's transform; the translation is the body's position and the rotation its
    // orientation, so that a placed heading holds once the body moves the model.
    void SetMatrix(const Matrix4& m) override;
    Vec3 GetVelocity() override { return body.velocity; }
    void SetVelocity(Vec3 /*velocity*/) override {}
    // The model follows the body; the test keys act on every vehicle, the driving keys on the
    // driven one; gears shift.
    virtual void Simulate(float dt);
    // Y pushes the body sideways, U strikes it beside its first frame, I adds a pitching torque.
    void ApplyTestKeys();
    // One frame of controls and gears with the given keys.
    void Drive(float dt, const DrivingKeys& keys);

    void SetThrottle(float value);
    static float TorqueAtRpm(int rpm);
    // World position of the seat's bone; zero for a seat or bone that does not exist.
    Vec3 SeatPosition(int seat);
    // The free seats in order; false when none is free.
    bool FreeSeats(std::vector<unsigned char>& out) const;
    // One soldier a seat: false when the seat is taken or does not exist.
    bool TakeSeat(int seat);
    void LeaveSeat(int seat);
    bool IsDriven() const { return !seats.empty() && seats[DriverSeat] != 0; }
    // World position of wheel 0 to 3 (front left, front right, back left, back right); zero otherwise.
    Vec3 WheelPosition(int wheel);
    // Draws the body, then turns the wheel bones for the next drawing.
    void Draw();
    void PoseWheels();
    // The drive state as labelled lines, for the level editor's view of a vehicle.
    std::string DebugText() const;
    void DebugDump() const;

    Model model;
    ModelCollision collision;
    int typeIndex;
    std::vector<unsigned char> seats;  // one a seat name, 0 free
    VehicleBody body;
    VehicleDrive drive;
    World* world = nullptr;

private:
    Vec3 BonePosition(const char* name);
    void ComputeInertia();
};
